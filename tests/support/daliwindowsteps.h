#pragma once

// Qt
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

// A user's steps on the DALI pages, written as short texts so tables of cases
// can list them: "RadioButton56" clicks that control, "ComboBox3=10" chooses
// entry 10 of a list, "ScrollBar5=40" and "SpinEdit8=12" move a scroll bar or
// set a spin box. Each control is brought into view first, through every tab
// that holds it, as a user would have to.
namespace DaliWindowSteps {

inline void bringIntoView(QWidget *widget)
{
    for (QWidget *child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(child->parentWidget()->parentWidget())) {
            const int index = tabs->indexOf(child);
            if (index >= 0)
                tabs->setCurrentIndex(index);
        }
    }
}

inline QWidget *control(QWidget *window, const QString &name)
{
    auto *widget = window->findChild<QWidget *>(name);
    if (!widget)
        qWarning("no control named %s", qPrintable(name));
    return widget;
}

// Clicks where a user would: a radio button or check box on its indicator (its
// caption may be empty), any other button in its middle.
inline void click(QAbstractButton *button)
{
    bringIntoView(button);
    if (qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

inline bool act(QWidget *window, const QString &step)
{
    const qsizetype equals = step.indexOf(u'=');
    QWidget *widget = control(window, equals < 0 ? step : step.left(equals));
    if (!widget)
        return false;
    bringIntoView(widget);
    if (equals < 0) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        click(button);
        return true;
    }
    const int value = step.mid(equals + 1).toInt();
    if (auto *list = qobject_cast<QComboBox *>(widget)) {
        if (!list->isVisible() || value >= list->count())
            return false;
        list->setCurrentIndex(value);
    } else if (auto *bar = qobject_cast<QScrollBar *>(widget)) {
        bar->setValue(value);
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        spin->setValue(value);
    } else {
        return false;
    }
    return true;
}

// What a control shows, as one text: "[x] caption" for a checked button, the
// chosen entry of a list ("(hidden)" after it when out of sight), a label's
// text, a number for a spin box or scroll bar, "shown" or "hidden" for a group.
inline QString shown(QWidget *window, const QString &name)
{
    QWidget *widget = control(window, name);
    const QString hidden = widget && widget->isHidden() ? QStringLiteral(" (hidden)") : QString();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return (button->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + button->text() + hidden;
    if (auto *list = qobject_cast<QComboBox *>(widget))
        return list->currentText() + hidden;
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text() + hidden;
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return QString::number(spin->value());
    if (auto *bar = qobject_cast<QScrollBar *>(widget))
        return QString::number(bar->value());
    if (qobject_cast<QGroupBox *>(widget))
        return widget->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown");
    return QStringLiteral("(unknown control)");
}

} // namespace DaliWindowSteps
