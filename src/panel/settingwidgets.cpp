/*
 * Builds the setting widgets from their table records and collects the values typed into them.
 * spinBox makes a clamping number field with its caption label. takeValues commits every field
 * before reading any, and rejects the whole set if any field needed a correction. scrollGroup has
 * the kit build a one-button grid, then re-lays it out with a scroll bar. It registers that bar as
 * the field's choice source, which is where a "chosen" save command gets the value it writes.
 * insertRow shifts the items of a grid layout down by one row.
 */
#include "settingwidgets.h"

#include "app/messages.h"
#include "clampingspinbox.h"
#include "panelkit.h"

// Qt
#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

namespace SettingWidgets {

ClampingSpinBox *spinBox(const SettingsPageTables::SpinSetting &setting, QWidget *parent, QLabel **caption)
{
    // The minimum width grows with the digits: 2 digits give 60 px and 4 digits give 80 px.
    auto *spin = new ClampingSpinBox(setting.minimum, setting.maximum, setting.start, setting.maxDigits, parent);
    spin->setObjectName(setting.objectName);
    spin->setAccessibleName(setting.caption);
    spin->setToolTip(QStringLiteral("%1...%2").arg(setting.minimum).arg(setting.maximum));
    spin->setMinimumWidth(40 + 10 * setting.maxDigits);
    auto *label = new QLabel(setting.caption, parent);
    label->setObjectName(QStringLiteral("Label") + setting.objectName);
    label->setBuddy(spin);
    // caption may be null when the caller does not need the label; the label is still created as a
    // child of parent.
    if (caption)
        *caption = label;
    return spin;
}

std::optional<QList<int>> takeValues(const QList<ClampingSpinBox *> &fields)
{
    QStringList corrections;
    QList<int> values;
    // The loop does not stop at the first correction, so every field is committed and all the
    // correction messages are shown together. An empty list returns an empty list of values.
    for (ClampingSpinBox *field : fields) {
        field->commit();
        if (field->hasCorrection())
            corrections.append(field->takeCorrection());
        values.append(field->value());
    }
    // Without corrections the values come back in the same order as the fields.
    if (corrections.isEmpty())
        return values;
    corrections.append(QStringLiteral("Nic nie zostało wysłane. Sprawdź wartości i zapisz ponownie."));
    showMessage(corrections.join(u'\n'), MessageIcon::Warning);
    return std::nullopt;
}

QGroupBox *scrollGroup(PanelKit &kit, const SettingsPageTables::ScrollSetting &setting, QWidget *parent,
                       QScrollBar **barOut)
{
    // Building the grid through the kit gives the save button the kit's write wiring. The button
    // is then taken out of the layout only so it can be placed again next to the bar.
    const PanelGrid grid{setting.groupName, setting.caption, PanelRegisterMap::registerLabel(setting.save.field),
                         PanelControlStyle::PushButton, 1, {setting.save}, {}};
    QGroupBox *group = kit.buildGrid(grid, parent);
    // The kit is expected to give the group a QGridLayout, because the layout from buildGrid is
    // used as one without a check.
    auto *layout = qobject_cast<QGridLayout *>(group->layout());
    QAbstractButton *save = kit.control(setting.save.objectName);
    layout->removeWidget(save);

    auto *bar = new QScrollBar(Qt::Horizontal, group);
    // A bar of its own, not a scroll area's: the arrow keys set it once Tab reaches it.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setObjectName(setting.barName);
    bar->setRange(setting.minimum, setting.maximum);
    bar->setValue(setting.save.value);
    // Page step is a tenth of the range, at least 1. For example, range 0 to 100 gives 10, while
    // range 1 to 5 gives 0, which becomes 1.
    bar->setPageStep(std::max(1, (setting.maximum - setting.minimum) / 10));
    bar->setAccessibleName(setting.caption);
    bar->setMinimumWidth(150);
    layout->addWidget(bar, 1, 0);
    layout->addWidget(save, 1, 1);
    save->setMinimumWidth(110);
    layout->setColumnStretch(0, 1);
    QWidget::setTabOrder(bar, save);

    const QString format = setting.captionFormat;
    const int offset = setting.captionOffset;
    // The connection is made after setValue, so the caption at start stays the table's start
    // caption. Only later moves format the caption as position plus offset.
    QObject::connect(bar, &QScrollBar::valueChanged, save, [save, format, offset](int position) {
        save->setText(format.arg(position + offset));
    });
    // When the chosen save is pressed, the kit asks this lambda for the value, so the write always
    // uses the bar's current position.
    kit.setChoiceSource(setting.save.field, [bar]() -> std::optional<int> { return bar->value(); });
    if (barOut)
        *barOut = bar;
    return group;
}

// Only items whose top row is at or below row move; an item that starts above row and spans into
// it stays where it is.
void insertRow(QGridLayout *layout, int row)
{
    struct Placed
    {
        QLayoutItem *item;
        int row, column, rowSpan, columnSpan;
    };
    QList<Placed> moved;
    // Goes backwards because takeAt removes the item and shifts every later index down by one.
    for (int i = layout->count() - 1; i >= 0; --i) {
        int r = 0, c = 0, rs = 0, cs = 0;
        layout->getItemPosition(i, &r, &c, &rs, &cs);
        if (r >= row)
            moved.append({layout->takeAt(i), r + 1, c, rs, cs});
    }
    // Items are put back only after all have been taken out, so a moved item never lands on a cell
    // that is still occupied. Each keeps its span and alignment.
    for (const Placed &placed : moved)
        layout->addItem(placed.item, placed.row, placed.column, placed.rowSpan, placed.columnSpan,
                        placed.item->alignment());
}

} // namespace SettingWidgets
