/*
 * Builds controls for the DALI pages from choice tables, turns module check boxes into a bit mask
 * and back, and refills or reselects combo boxes. The mask functions rely on list order: box k is
 * bit k−1, the order moduleGroup appends them in.
 */
#include "dalichoicewidgets.h"

// Qt
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace DaliChoiceWidgets {

QList<QRadioButton *> radioButtons(const QList<DaliEditorTables::Choice> &choices, QButtonGroup *group,
                                   QWidget *parent)
{
    QList<QRadioButton *> radios;
    for (const DaliEditorTables::Choice &choice : choices) {
        auto *radio = new QRadioButton(choice.caption, parent);
        radio->setObjectName(QLatin1String(choice.objectName));
        // The choice's value becomes the button id, which idToggled and checkedId report back.
        group->addButton(radio, choice.value);
        radios.append(radio);
    }
    return radios;
}

QGroupBox *moduleGroup(const char *objectName, const QList<DaliEditorTables::Choice> &modules,
                       QList<QCheckBox *> &boxes, QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral(" Sterowane moduły DALI: "), parent);
    group->setObjectName(QLatin1String(objectName));
    auto *layout = new QGridLayout(group);
    // Two columns of four: modules 1..4 on the left, 5..8 on the right.
    for (int i = 0; i < modules.size(); ++i) {
        auto *box = new QCheckBox(modules[i].caption, group);
        box->setObjectName(QLatin1String(modules[i].objectName));
        box->setChecked(true);
        // Row i % 4, column i / 4: with eight modules, index 5 (module 6) goes to row 1, column 1.
        layout->addWidget(box, i % 4, i / 4);
        boxes.append(box);
    }
    layout->setColumnStretch(2, 1);
    return group;
}

quint16 moduleMask(const QList<QCheckBox *> &boxes)
{
    quint16 mask = 0;
    for (int k = 1; k <= boxes.size(); ++k) {
        // Box k sets bit k−1: boxes 1 and 3 checked give mask 0b101, which is 5.
        if (boxes[k - 1]->isChecked())
            mask |= quint16(1u << (k - 1));
    }
    return mask;
}

void setModuleMask(const QList<QCheckBox *> &boxes, quint16 mask)
{
    for (int k = 1; k <= boxes.size(); ++k)
        boxes[k - 1]->setChecked(mask & (1u << (k - 1)));
}

void fillList(QComboBox *list, const QStringList &entries)
{
    {
        // Signals stay blocked while the list is emptied and refilled, so listeners see none of
        // the intermediate index changes.
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(entries);
    }
    list->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void selectIndexOrFirst(QComboBox *list, int index)
{
    // An out-of-range index falls back to 0, or to -1, no selection, when the list is empty.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : (list->count() > 0 ? 0 : -1));
}

QLabel *heading(const char *objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void uncheckAll(QButtonGroup *group)
{
    QAbstractButton *checked = group->checkedButton();
    if (!checked)
        return;
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // for the uncheck and restored after.
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
}

} // namespace DaliChoiceWidgets
