/*
 * Builds the manual COM sub-page over the program's serial link: a port selector, a box that opens
 * and closes the port, a settings button with a baud-rate label, and two lamps. Widget actions are
 * forwarded to SerialLink, and the link's signals update the display. showOpenState takes the box,
 * the lamp and the enabled states from the link itself, not from the widgets.
 */
#include "manualcompage.h"

#include "app/appcontext.h"
#include "app/lamp.h"
#include "app/messages.h"
#include "app/uicolours.h"
#include "portselector.h"
#include "serialsettingsdialog.h"

// Qt
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

ManualComPage::ManualComPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_link(context.serialLink())
{
    auto *portLabel = new QLabel(QStringLiteral("&Port COM:"), this);
    m_portSelector = new PortSelector(this);
    m_portSelector->setMinimumWidth(320);
    m_portSelector->setToolTip(QStringLiteral("Port z listy albo wpisana ścieżka urządzenia"));
    portLabel->setBuddy(m_portSelector);

    m_checkBox1 = new QCheckBox(QStringLiteral("Uruchom połączenie"), this);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));

    m_portOpenLamp = new Lamp(QStringLiteral("Port COM otwarty"), uiColour(StatusColour::Yellow), this);
    m_portOpenLamp->setObjectName(QStringLiteral("PortOpenLamp"));

    m_parametersButton = new QPushButton(QStringLiteral("Parametry portu COM"), this);
    m_parametersButton->setObjectName(QStringLiteral("ButtonParametryCom"));

    m_baudLabel = new QLabel(this);
    m_baudLabel->setObjectName(QStringLiteral("Label58"));
    m_baudLabel->setAccessibleDescription(QStringLiteral("Prędkość transmisji"));

    // Lit with the RX field of the status bar; kept out of sight like the original.
    m_rxLamp = new Lamp(QStringLiteral("Odbiór z portu COM"), uiColour(StatusColour::Yellow), this);
    m_rxLamp->setObjectName(QStringLiteral("RxComLamp"));
    m_rxLamp->hide();

    auto *grid = new QGridLayout(this);
    grid->addWidget(portLabel, 0, 0);
    grid->addWidget(m_portSelector, 0, 1, 1, 2);
    grid->addWidget(m_checkBox1, 1, 1);
    grid->addWidget(m_portOpenLamp, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_parametersButton, 2, 1);
    grid->addWidget(m_baudLabel, 2, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
    setTabOrder(m_portSelector, m_checkBox1);
    setTabOrder(m_checkBox1, m_parametersButton);

    // The first entry is selected before currentTextChanged is connected, so this choice is not
    // passed on to the link here.
    m_portSelector->setEntries(m_link.portEntries());
    if (m_portSelector->count() > 0)
        m_portSelector->setCurrentIndex(0);

    // Opening the drop-down asks the link to list the ports again; its answer refills the selector
    // and keeps the shown text.
    connect(m_portSelector, &PortSelector::aboutToList, &m_link, &SerialLink::relistPorts);
    connect(&m_link, &SerialLink::portEntriesChanged, m_portSelector, &PortSelector::setEntries);
    connect(m_portSelector, &QComboBox::currentTextChanged, this, &ManualComPage::choosePort);
    connect(m_checkBox1, &QCheckBox::toggled, this, &ManualComPage::portSwitchToggled);
    connect(m_parametersButton, &QPushButton::clicked, this, &ManualComPage::editPortSettings);
    connect(&m_link, &SerialLink::openStateChanged, this, &ManualComPage::showOpenState);
    connect(&m_link, &SerialLink::rxLampChanged, m_rxLamp, &Lamp::setLit);

    showOpenState();
    showBaudRate();
}

void ManualComPage::choosePort(const QString &text)
{
    m_link.choosePort(text);
}

void ManualComPage::portSwitchToggled(bool checked)
{
    // The port is chosen again from the current text, so the link opens exactly what the selector
    // shows.
    if (checked)
        m_link.choosePort(m_portSelector->currentText());
    // On refusal the box takes the link's real state. Unlike in showOpenState, this setChecked is
    // not silenced, so it runs this handler again with the corrected value.
    if (!m_link.setPortOpen(checked)) {
        m_checkBox1->setChecked(m_link.isPortOpen());
        showMessage(QStringLiteral("Nie można otworzyć wybranego portu COM !!!"));
    }
}

void ManualComPage::editPortSettings()
{
    // The dialog starts from the port's current name and settings. Only an accepted dialog writes
    // them back, and the label is refreshed either way.
    SerialSettingsDialog dialog(m_link.port().portName(), m_link.port().settings(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_link.port().setSettings(dialog.settings());
    showBaudRate();
}

void ManualComPage::showOpenState()
{
    const bool open = m_link.isPortOpen();
    // The link may have been closed without the box (a failed upload, the LAN
    // mode, a vanished adapter): the box follows the port.
    {
        // Silenced so that following the port does not reach portSwitchToggled, which would try to
        // open or close the port again.
        const QSignalBlocker quiet(m_checkBox1);
        m_checkBox1->setChecked(open);
    }
    m_portOpenLamp->setLitColour(uiColour(m_link.portOpenLampColour()));
    m_portOpenLamp->setLit(m_link.portOpenLampLit());
    // Settings can be edited and another port picked only while the port is closed.
    m_parametersButton->setVisible(!open);
    m_portSelector->setEnabled(!open);
}

void ManualComPage::showBaudRate()
{
    m_baudLabel->setText(QString::number(m_link.port().settings().baudRate) + QStringLiteral(" Bd"));
}

#include "moc_manualcompage.cpp"
