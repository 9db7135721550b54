/*
 * Builds the module search page: a search button over the table view and, below it, a group
 * showing the picked module's texts and link statuses beside the connect, save and diagnostics
 * buttons, plus a hidden pair of buttons writing the indication-mode register. The buttons are
 * wired straight to LanModules, ModuleConnection and the register writer taken from the
 * AppContext. Two refresh paths keep the view current: showSelection re-reads the ModuleSelection
 * on each change, and showLinkView re-reads the connection state on each state change. Both run
 * once at construction so the page starts in step.
 */
#include "modulesearchpage.h"

#include "app/appcontext.h"
#include "app/messages.h"
#include "app/uicolours.h"
#include "lan/moduletableview.h"

// Qt
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The register that switches the module's indication mode (1 on, 0 off).
constexpr quint16 IndicationModeRegister = 40159;

QPushButton *makeButton(const QString &caption, const QString &objectName, QWidget *parent)
{
    // The object name lets the button be found by name; the caption goes in as given, leading
    // spaces included.
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

// Warnings are bold red text set on the label's own palette and start hidden; showSelection shows
// them only while the selection reports an address conflict.
QLabel *makeWarning(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->hide();
    return label;
}
} // namespace

ModuleSearchPage::ModuleSearchPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    LanModules &lan = m_context.lan();

    m_searchButton = makeButton(QStringLiteral("   WYSZUKIWANIE MODUŁÓW"), QStringLiteral("SearchButton"), this);
    m_searchButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_searchButton->setMinimumHeight(32);
    m_table = new ModuleTableView(lan, this);

    auto *top = new QHBoxLayout;
    top->addWidget(m_searchButton);
    top->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch factor 1 gives the table all spare height; the search row and the selection group
    // keep their natural heights.
    layout->addWidget(m_table, 1);
    layout->addWidget(buildSelectionGroup());

    // buildSelectionGroup has run above and created the save, connect and diagnostics buttons;
    // connecting before it would pass null senders and connect nothing.
    connect(m_searchButton, &QPushButton::clicked, &lan, &LanModules::SearchModules);
    connect(m_saveButton, &QPushButton::clicked, &lan, &LanModules::SaveModuleParams);
    connect(m_diagnosticsButton, &QPushButton::clicked, this, &ModuleSearchPage::openDiagnostics);
    connect(&lan.selection(), &ModuleSelection::changed, this, &ModuleSearchPage::showSelection);
    ModuleConnection &connection = m_context.moduleConnection();
    connect(m_connectButton, &QPushButton::clicked, &connection, &ModuleConnection::connectOrDisconnect);
    connect(&connection, &ModuleConnection::stateChanged, this, &ModuleSearchPage::showLinkView);
    // Called once directly because neither signal fires before the first change, so labels,
    // caption and panel colour show the initial state.
    showSelection();
    showLinkView();

    // As the buttons stand, top to bottom.
    setTabOrder(m_searchButton, m_table);
    setTabOrder(m_table, m_connectButton);
    setTabOrder(m_connectButton, m_saveButton);
    setTabOrder(m_saveButton, m_diagnosticsButton);
}

QLabel *ModuleSearchPage::addField(QLayout *layout, int row, const QString &caption, const QString &objectName)
{
    // The cast assumes a QGridLayout; both callers pass one, and any other layout would make it
    // undefined behaviour.
    auto *grid = static_cast<QGridLayout *>(layout);
    auto *captionLabel = new QLabel(caption);
    auto *value = new QLabel;
    value->setObjectName(objectName);
    // Heard as the value it shows; the caption label is its buddy and its description.
    value->setAccessibleDescription(caption);
    // Values can be selected and copied by mouse or keyboard, e.g. to take a module's IP or MAC
    // text.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    captionLabel->setBuddy(value);
    // Captions sit in column 0 and values in column 1; callers stretch column 1 so long values
    // take the spare width.
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

QWidget *ModuleSearchPage::buildSelectionGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Parametry wybranego modułu: "), this);
    group->setObjectName(QStringLiteral("GroupBoxParametryModulu"));

    m_selectionPanel = new QFrame(group);
    m_selectionPanel->setObjectName(QStringLiteral("Panel236"));
    m_selectionPanel->setFrameShape(QFrame::Panel);
    m_selectionPanel->setFrameShadow(QFrame::Sunken);
    auto *fields = new QGridLayout(m_selectionPanel);
    fields->setColumnStretch(1, 1);
    m_description = addField(fields, 0, QStringLiteral("Opis:"), QStringLiteral("LabelOpis"));
    m_ip = addField(fields, 1, QStringLiteral("IP:"), QStringLiteral("LabelIP"));
    m_mac = addField(fields, 2, QStringLiteral("MAC:"), QStringLiteral("LabelMAC"));
    m_version = addField(fields, 3, QStringLiteral("Wersja:"), QStringLiteral("LabelWersja"));

    auto *statuses = new QGridLayout;
    statuses->setColumnStretch(1, 1);
    m_masterStatus = addField(statuses, 0, QStringLiteral("Status połączenia Modbus Master:"),
                              QStringLiteral("MasterStatusLabel"));
    m_configStatus = addField(statuses, 1, QStringLiteral("Status połączenia QUORB Konfigurator:"),
                              QStringLiteral("ConfigStatusLabel"));
    // The two status labels get the same sunken panel frame as the selection panel, with an indent
    // that keeps the text off the frame.
    for (QLabel *label : {m_masterStatus, m_configStatus}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(4);
    }
    m_conflictWarning = makeWarning(QStringLiteral("NIE MOŻNA POŁĄCZYĆ Z MODUŁEM JEŚLI WYSTĘPUJE KONFLIKT ADRESÓW IP !"),
                                    QStringLiteral("LabelKonfliktIP"), group);
    m_conflictAdvice = makeWarning(QStringLiteral("ZMIEŃ ADRESY IP TAK ABY SIĘ NIE POWTARZAŁY !"),
                                   QStringLiteral("LabelZmienAdresy"), group);

    m_saveButton = makeButton(QStringLiteral("  Zapis danych do wybranego modułu"), QStringLiteral("SaveParamsButton"),
                              group);
    m_saveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_connectButton = makeButton(QStringLiteral("    POŁĄCZ Z WYBRANYM MODUŁEM"), QStringLiteral("BitBtn4"), group);
    m_connectButton->setIcon(style()->standardIcon(QStyle::SP_CommandLink));
    m_diagnosticsButton = makeButton(QStringLiteral("  Uruchom diagnostykę wybranego modułu ..."),
                                     QStringLiteral("DiagnosticsButton"), group);
    m_diagnosticsButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (QPushButton *button : {m_saveButton, m_connectButton, m_diagnosticsButton})
        button->setMinimumHeight(30);

    m_indicationGroup = new QGroupBox(QStringLiteral("Odnajdywanie modułu: "), group);
    m_indicationGroup->setObjectName(QStringLiteral("GroupBoxOdnajdywanie"));
    auto *on = makeButton(QStringLiteral("Załącz"), QStringLiteral("ButtonZalacz"), m_indicationGroup);
    auto *off = makeButton(QStringLiteral("Wyłącz"), QStringLiteral("ButtonWylacz"), m_indicationGroup);
    auto *indication = new QHBoxLayout(m_indicationGroup);
    indication->addWidget(on);
    indication->addWidget(off);
    // Hidden until showLinkView finds the link Connected, so register writes are offered only over
    // an open connection.
    m_indicationGroup->hide();
    RegisterWriteService &writer = m_context.writer();
    // The writer is the context object, so each button's connection ends if the writer is
    // destroyed; the lambda holds it by reference and relies on that.
    connect(on, &QPushButton::clicked, &writer, [&writer] { writer.WriteRegister(IndicationModeRegister, 1); });
    connect(off, &QPushButton::clicked, &writer, [&writer] { writer.WriteRegister(IndicationModeRegister, 0); });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_connectButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_diagnosticsButton);
    buttons->addStretch();

    // The module's texts and the buttons side by side; the long link statuses and
    // the warnings below them over the whole width.
    auto *layout = new QGridLayout(group);
    layout->addWidget(m_selectionPanel, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(m_indicationGroup, 0, 2, Qt::AlignTop);
    layout->addLayout(statuses, 1, 0, 1, 3);
    layout->addWidget(m_conflictWarning, 2, 0, 1, 3);
    layout->addWidget(m_conflictAdvice, 3, 0, 1, 3);
    // Stretch 3:2 gives the texts panel the larger share of extra width than the buttons; the
    // indication column has none and keeps its natural width.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    return group;
}

// Copies every field of the selection into the labels whichever one changed, since ModuleSelection
// emits the same signal from all its setters.
void ModuleSearchPage::showSelection()
{
    const ModuleSelection &selection = m_context.lan().selection();
    m_description->setText(selection.description());
    m_ip->setText(selection.ip());
    m_mac->setText(selection.mac());
    m_version->setText(selection.version());
    applyStatusField(m_masterStatus, selection.masterStatus());
    applyStatusField(m_configStatus, selection.configStatus());
    // A conflict hides the connect button and shows both warnings; clearing it reverses all three,
    // so connecting is offered only while no conflict is reported.
    const bool conflict = selection.addressConflict();
    m_conflictWarning->setVisible(conflict);
    m_conflictAdvice->setVisible(conflict);
    m_connectButton->setVisible(!conflict);
}

void ModuleSearchPage::showLinkView()
{
    const ModuleConnection &connection = m_context.moduleConnection();
    const bool connected = connection.state() == TcpLinkState::Connected;
    // Connecting and Connected both offer disconnection. When Closed, the caption changes only
    // after a first attempt: at start it keeps the constructor's "    POŁĄCZ Z WYBRANYM MODUŁEM",
    // and after a connect and close it reads "Połącz z wybranym modułem".
    if (connection.state() != TcpLinkState::Closed)
        m_connectButton->setText(QStringLiteral("Rozłącz połączenie"));
    else if (connection.attempted())
        m_connectButton->setText(QStringLiteral("Połącz z wybranym modułem"));
    // Only Connected turns the panel lime and bolds the four texts; Connecting keeps the plain
    // look though the caption already offers disconnection.
    setBackground(m_selectionPanel, connected ? StatusColour::Lime : StatusColour::ButtonFace);
    for (QLabel *label : {m_description, m_ip, m_mac, m_version}) {
        QFont font = label->font();
        font.setBold(connected);
        label->setFont(font);
    }
    m_indicationGroup->setVisible(connected);
}

void ModuleSearchPage::openDiagnostics()
{
    // A description still equal to NoneText means no module is picked; the user is told to choose
    // one and no signal goes out.
    if (m_context.lan().selection().description() == ModuleSelection::NoneText) {
        showMessage(LanModules::ChooseModuleText);
        return;
    }
    Q_EMIT diagnosticsRequested();
}

#include "moc_modulesearchpage.cpp"
