/*
 * Builds the page where the DALI converter's serial port is picked: an explanation, a status lamp
 * and a port list in one group box. The list's entries come from portEntries and are rebuilt
 * whenever the list is about to open. Each non-empty selection is passed as a port name to the
 * page's DaliPortChoice, and nothing here opens the port.
 */
#include "dalidevicesetuppage.h"

#include "app/lamp.h"
#include "app/uicolours.h"
#include "daliportchoice.h"
#include "link/portselector.h"
#include "link/serialportlisting.h"

// Qt
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString StartEntry = QStringLiteral("COM1 (Port komunikacyjny)");
const QString PortNotOpenedHint =
    QStringLiteral("Program zapamiętuje tylko wybrany port; nie otwiera go i nie wysyła nim danych.");
} // namespace

QStringList DaliDeviceSetupPage::portEntries()
{
    // The start entry always comes first, so the list is never empty even with no port present. A
    // present entry that repeats an earlier one, the start entry included, is skipped.
    QStringList entries{StartEntry};
    for (const QString &entry : SerialPortListing::presentEntries()) {
        if (!entries.contains(entry))
            entries.append(entry);
    }
    return entries;
}

DaliDeviceSetupPage::DaliDeviceSetupPage(QWidget *parent)
    : QWidget(parent)
    , m_port(new DaliPortChoice(this))
{
    auto *group = new QGroupBox(QStringLiteral("  Uruchomienie portu komunikacji:  "), this);
    group->setObjectName(QStringLiteral("GroupBoxPortDali"));

    auto *text = new QLabel(QStringLiteral("Interfejs sterowania oświetleniem, wymaga bezpośredniego połączenia komputera "
                                           "z konwerterem DALI za pomocą kabla USB (gniazdo USB-mini na płycie "
                                           "konwertera) oraz otwarcia dedykowanego portu COM."),
                            group);
    text->setObjectName(QStringLiteral("LabelInterfejsDali"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);

    m_lamp = new Lamp(QStringLiteral("Port konwertera DALI otwarty"), uiColour(StatusColour::Lime), group);
    m_lamp->setObjectName(QStringLiteral("LampPortDali"));
    m_lamp->setToolTip(PortNotOpenedHint);

    m_portList = new PortSelector(group);
    m_portList->setObjectName(QStringLiteral("ComboBoxPortDali"));
    m_portList->setEditable(false);
    m_portList->setAccessibleName(QStringLiteral("Port COM konwertera DALI"));
    m_portList->setToolTip(PortNotOpenedHint);
    // The entries and the first selection are set before the signals are connected, so the start
    // entry does not reach m_port here. m_port keeps what DaliPortChoice starts with until the
    // current text next changes.
    m_portList->setEntries(portEntries());
    m_portList->setCurrentIndex(0);
    m_portList->setMinimumContentsLength(28);
    connect(m_portList, &PortSelector::aboutToList, this, [this] { m_portList->setEntries(portEntries()); });
    connect(m_portList, &QComboBox::currentTextChanged, this, [this](const QString &entry) {
        // An empty text leaves the remembered port as it was.
        if (!entry.isEmpty())
            m_port->setPortName(SerialPortListing::portNameOf(entry));
    });

    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(10);
    // The text spans all three columns, and the lamp and list share row 1. The equal stretch of
    // columns 0 and 2 keeps the pair centred.
    grid->addWidget(text, 0, 0, 1, 3);
    grid->addWidget(m_lamp, 1, 0, Qt::AlignRight);
    grid->addWidget(m_portList, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // A fixed width lets the wrapped text take the height it needs.
    group->setFixedWidth(520);

    // The stretches on both sides centre the fixed-width group, and the one below keeps it at the
    // top of the page.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(group);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch(1);
}

#include "moc_dalidevicesetuppage.cpp"
