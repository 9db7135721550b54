/*
 * Builds the RS485 page from two settings tables through PanelKit, then reworks the Modbus ID
 * group. A range label goes into row 0 and a spin box with its caption into row 2. The kit's
 * choice source for the Modbus ID field is pointed at that spin box, so the value the field takes
 * comes from it.
 */
#include "rs485page.h"

#include "clampingspinbox.h"
#include "panelkit.h"
#include "settingspagetables.h"
#include "settingwidgets.h"

// Qt
#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Tables = SettingsPageTables;

Rs485Page::Rs485Page(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_kit(new PanelKit(context, this))
{
    QGroupBox *id = m_kit->buildGrid(Tables::rs485ModbusId(), this);
    auto *idLayout = qobject_cast<QGridLayout *>(id->layout());
    const Tables::SpinSetting spin = Tables::rs485ModbusIdSpin();
    SettingWidgets::insertRow(idLayout, 0);
    // The range text comes from the same spin setting as the spin box, e.g. minimum 1 and maximum
    // 247 would read "1...247".
    auto *range = new QLabel(QStringLiteral("%1...%2").arg(spin.minimum).arg(spin.maximum), id);
    range->setObjectName(QStringLiteral("LabelZakresModbusId"));
    idLayout->addWidget(range, 0, 0);
    QLabel *caption = nullptr;
    m_modbusId = SettingWidgets::spinBox(spin, id, &caption);
    SettingWidgets::insertRow(idLayout, 2);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(caption);
    row->addWidget(m_modbusId);
    row->addStretch();
    idLayout->addLayout(row, 2, 0);
    QAbstractButton *save = m_kit->control(QStringLiteral("BitBtn8"));
    QWidget::setTabOrder(m_modbusId, save);
    m_kit->setChoiceSource(PanelRegisterMap::Field::Rs485ModbusId, [this]() -> std::optional<int> {
        // When takeValues yields nothing, the source returns nullopt and supplies no value for the
        // field. Otherwise the spin box's single value is used.
        const std::optional<QList<int>> values = SettingWidgets::takeValues({m_modbusId});
        if (!values)
            return std::nullopt;
        return values->first();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *groups = new QHBoxLayout;
    // A Maximum size policy keeps the ID group at its natural size next to the baud rate group.
    id->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    groups->addWidget(id, 0, Qt::AlignTop);
    groups->addWidget(m_kit->buildGrid(Tables::rs485BaudRate(), this), 0, Qt::AlignTop);
    groups->addStretch();
    layout->addLayout(groups);
    layout->addStretch();
}

#include "moc_rs485page.cpp"
