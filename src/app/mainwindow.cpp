/*
 * Builds the main window: a tab control filled from one ordered page table, a status bar of two
 * labels with a progress gauge and a stop button inside the first label, and a menu bar. The
 * constructor builds the pages, the status bar and the menu in that order. It then connects
 * ProgramState signals so that the link mode, the Ctrl+J reveal, the status texts and the gauge
 * drive what is shown. The window only reflects that shared state and hands its widgets out
 * through accessors.
 */
#include "mainwindow.h"

#include "app/appcontext.h"
#include "app/diagnosticspage.h"
#include "app/pagekeys.h"
#include "app/programinfo.h"
#include "app/aboutbox.h"
#include "app/uicolours.h"
#include "blinds/blindspage.h"
#include "blinds/blindtables.h"
#include "dali/dalipage.h"
#include "lan/modulesearchpage.h"
#include "link/linkmodepage.h"
#include "panel/buttonspage.h"
#include "panel/generalsettingspage.h"
#include "panel/iconspage.h"
#include "panel/paneltablepage.h"
#include "panel/rs485page.h"
#include "panel/sensordescriptionspage.h"
#include "panel/sensorpagetables.h"
#include "panel/testspage.h"
#include "report/reportcommand.h"
#include "siteui/sitecommand.h"

// Qt
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// std
#include <functional>

namespace {

using PageFactory = std::function<QWidget *(AppContext &)>;

// Wraps a page class whose constructor takes the context into a factory, so the table can name its
// pages without building them.
template <typename PageType>
PageFactory make()
{
    return [](AppContext &context) -> QWidget * { return new PageType(context); };
}

// A page built from its table alone.
PageFactory table(PanelPageTable (*pageTable)())
{
    // The table function is called only when the factory runs, so each PanelTablePage gets its
    // description at build time.
    return [pageTable](AppContext &context) -> QWidget * { return new PanelTablePage(context, pageTable()); };
}

// One row of the page table. index is the Page value the tab must end up at, objectName and
// caption go onto the page and its tab, and shownAtStart sets the tab's first visibility.
struct PageEntry
{
    MainWindow::Page index;
    const char *objectName;
    QString caption;
    bool shownAtStart;
    PageFactory factory;
};

// The main page control in tab order.
QList<PageEntry> pageTable()
{
    // Row order is the tab order and must follow the Page enum, because buildPages asserts each
    // tab index against its row. Rows marked false start hidden; some of them are shown later by
    // applyLinkMode or revealPanels.
    return {
        {MainWindow::PageLinkMode, "TabSheetTrybPolaczenia", QStringLiteral("Tryb połączenia"), true, make<LinkModePage>()},
        {MainWindow::PageModuleSearch, "TabSheetWyszukiwanie", QStringLiteral("Wyszukiwanie urządzeń IP"), false, make<ModuleSearchPage>()},
        {MainWindow::PageGeneralSettings, "TabSheetUstawieniaOgolne", QStringLiteral("Ustawienia ogólne"), true, make<GeneralSettingsPage>()},
        {MainWindow::PageButtons, "TabSheetPrzyciski", QStringLiteral("Konfiguracja przycisków"), true, make<ButtonsPage>()},
        {MainWindow::PageSensorDescriptions, "TabSheetOpisySensorow", QStringLiteral("Opisy sensorów"), false, make<SensorDescriptionsPage>()},
        {MainWindow::PageSensitivity, "TabSheetCzulosc", QStringLiteral("Konfiguracja czułości"), true, table(SensorPageTables::sensitivity)},
        {MainWindow::PageLedBlinking, "TabSheetMruganie", QStringLiteral("Konfiguracja mrugania diód LED"), false, table(SensorPageTables::ledBlinking)},
        {MainWindow::PageSound, "TabSheetDzwiek", QStringLiteral("Konfiguracja dźwięku"), true, table(SensorPageTables::sound)},
        {MainWindow::PageTests, "TabSheetTesty", QStringLiteral("Testy"), false, make<TestsPage>()},
        {MainWindow::PageRs485, "TabSheetRS485", QStringLiteral("Komunikacja RS485"), false, make<Rs485Page>()},
        {MainWindow::PageDiagnostics, "TabSheetDiagnostyka", QStringLiteral("Diagnostyka"), false, make<DiagnosticsPage>()},
        {MainWindow::PageIcons, "TabSheetIkony", QStringLiteral("Ikony"), false, make<IconsPage>()},
        {MainWindow::PageBlinds2, "TabSheetRolety2", QStringLiteral("Rolety2"), false, table(BlindTables::outputs)},
        {MainWindow::PageBlinds, "TabSheetRolety", QStringLiteral("Rolety"), true, make<BlindsPage>()},
        {MainWindow::PageDali, "TabSheetDALI", QStringLiteral("DALI"), true, make<DaliPage>()},
    };
}

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowIcon(QIcon(QStringLiteral(":/kalmo.svg")));

    // A margin-free widget stacks the tab control above the status frame with no gap between them.
    auto *client = new QWidget(this);
    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    m_pages = new QTabWidget(client);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setUsesScrollButtons(true);
    m_pages->setDocumentMode(false);
    clientLayout->addWidget(m_pages, 1);
    // This must come after m_pages is parented into this window, because the shortcuts are created
    // on pages->window().
    PageKeys::install(m_pages);
    setCentralWidget(client);

    // The status frame is created as a child of the window and then found by name to place it
    // under the tabs, so buildStatusBar must run before that lookup.
    buildPages();
    buildStatusBar();
    clientLayout->addWidget(findChild<QFrame *>(QStringLiteral("panStatus")));
    buildMenu();

    // An empty file name gives the bare versioned title.
    UpdateWindowTitle(QString());

    // The start size is also the smallest the window may become.
    resize(1000, 659);
    setMinimumSize(size());
    // Centres the window on the primary screen's available area; without a primary screen the move
    // is skipped.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_pages->setCurrentIndex(PageLinkMode);

    ProgramState &state = m_context.state();
    connect(&state, &ProgramState::linkModeChanged, this, &MainWindow::applyLinkMode);
    connect(&state, &ProgramState::panelsRevealedChanged, this, &MainWindow::revealPanels);
    connect(&state, &ProgramState::statusChanged, this,
            [this](const StatusField &status) { applyStatusField(m_statusPanel, status); });
    connect(&state, &ProgramState::rxIndicatorChanged, this,
            [this](const StatusField &field) { applyStatusField(m_rxIndicator, field); });
    connect(&state, &ProgramState::gaugeChanged, this, &MainWindow::updateGauge);
    // This is applied once by hand because linkModeChanged fires only on a change. With the start
    // mode COM, this call hides the LAN-only tabs.
    applyLinkMode();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPages()
{
    // Builds each page through its factory, names it and appends it as the next tab.
    for (const PageEntry &entry : pageTable()) {
        QWidget *page = entry.factory(m_context);
        page->setObjectName(QLatin1String(entry.objectName));
        const int index = m_pages->addTab(page, entry.caption);
        // Catches a table row that is out of step with the Page enum. Q_ASSERT does nothing in
        // release builds, where such a mismatch would make each Page reach the wrong tab.
        Q_ASSERT(index == entry.index);
        m_pages->setTabVisible(index, entry.shownAtStart);
    }
}

void MainWindow::buildStatusBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("panStatus"));
    bar->setFixedHeight(28);
    bar->setFrameShape(QFrame::NoFrame); // the status bar has no outer bevel

    m_statusPanel = new QLabel(bar);
    m_statusPanel->setObjectName(QStringLiteral("Panel4"));
    // A screen reader reads the state itself; what the field is goes to the description.
    m_statusPanel->setAccessibleDescription(tr("Stan połączenia"));
    m_statusPanel->setFrameShape(QFrame::Panel);
    m_statusPanel->setFrameShadow(QFrame::Sunken);
    m_statusPanel->setIndent(6);

    // The gauge is a child of the status label and is drawn over its left part. updateGauge
    // indents the label text past the gauge while it is visible.
    m_gauge = new QProgressBar(m_statusPanel);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setAccessibleName(tr("Postęp wysyłania"));
    m_gauge->setGeometry(4, 7, 225, 12);
    m_gauge->setTextVisible(false);
    m_gauge->hide();

    // Ends a read from the device; a write job has no stop: half a table is worse
    // than a whole one.
    m_stopButton = new QToolButton(m_statusPanel);
    m_stopButton->setObjectName(QStringLiteral("StopButton"));
    m_stopButton->setText(tr("Przerwij"));
    m_stopButton->setToolTip(tr("Przerwij odczyt z urządzenia"));
    // At x 234 the button sits just right of the gauge's last column, 228, inside the status
    // label.
    m_stopButton->setGeometry(234, 2, 80, 20);
    m_stopButton->hide();
    DeviceReadJob &read = m_context.deviceRead();
    // Clicking stops the current read. The button is visible only between the job's started and
    // finished signals.
    connect(m_stopButton, &QToolButton::clicked, &read, &DeviceReadJob::stop);
    connect(&read, &DeviceReadJob::started, m_stopButton, &QWidget::show);
    connect(&read, &DeviceReadJob::finished, m_stopButton, &QWidget::hide);

    m_rxIndicator = new QLabel(bar);
    m_rxIndicator->setObjectName(QStringLiteral("Panel240"));
    m_rxIndicator->setAccessibleDescription(tr("Odbiór danych"));
    m_rxIndicator->setFrameShape(QFrame::Panel);
    m_rxIndicator->setFrameShadow(QFrame::Sunken);
    m_rxIndicator->setAlignment(Qt::AlignCenter);
    m_rxIndicator->setFixedWidth(90);

    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The status label takes all the spare width; the receive indicator keeps its fixed 90 pixels.
    layout->addWidget(m_statusPanel, 1);
    layout->addWidget(m_rxIndicator);

    // Both labels are filled from the current state now, because the change signals are connected
    // only later, in the constructor.
    applyStatusField(m_statusPanel, m_context.state().status());
    applyStatusField(m_rxIndicator, m_context.state().rxIndicator());
}

void MainWindow::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Plik"));
    file->setObjectName(QStringLiteral("Plik1"));
    m_loadConfigAction = file->addAction(QStringLiteral("Odczyt konfiguracji z pliku"));
    m_loadConfigAction->setObjectName(QStringLiteral("actOdczytKonfiguracji"));
    m_loadConfigAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_saveConfigAction = file->addAction(QStringLiteral("Zapis konfiguracji do pliku"));
    m_saveConfigAction->setObjectName(QStringLiteral("actZapisKonfiguracji"));
    m_saveConfigAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // ReportCommand and SiteCommand supply their own actions; the window only places them in the
    // File menu.
    file->addAction((new ReportCommand(m_context, *this))->action());
    file->addAction((new SiteCommand(*this))->action());
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("Zakończ program"));
    quit->setObjectName(QStringLiteral("actZakoncz"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    // The menu is created empty here and handed out through connectionMenu().
    m_connectionMenu = menuBar()->addMenu(QStringLiteral("P&ołączenie"));
    m_connectionMenu->setObjectName(QStringLiteral("Polaczenie1"));

    QMenu *help = menuBar()->addMenu(QStringLiteral("Pomo&c"));
    help->setObjectName(QStringLiteral("Pomoc1"));
    m_aboutAction = help->addAction(QStringLiteral("&O programie ..."));
    m_aboutAction->setObjectName(QStringLiteral("actOProgramie"));
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAboutBox);

    // Ctrl+J has no menu entry: it lives on the window itself.
    m_revealAction = new QAction(QStringLiteral("Odsłoń panele"), this);
    m_revealAction->setObjectName(QStringLiteral("actOdslonPanele"));
    m_revealAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    // WindowShortcut makes Ctrl+J fire anywhere in this window even though the action sits in no
    // menu.
    m_revealAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_revealAction);
    // The action only asks ProgramState; the tabs change through panelsRevealedChanged and
    // revealPanels, and a second press changes nothing.
    connect(m_revealAction, &QAction::triggered, &m_context.state(), &ProgramState::revealPanels);
}

void MainWindow::UpdateWindowTitle(const QString &fileName)
{
    const QString title = ProgramInfo::versionedTitle();
    // With "a.cfg" the title reads "a.cfg - " followed by the versioned title.
    setWindowTitle(fileName.isEmpty() ? title : fileName + QStringLiteral(" - ") + title);
}

QWidget *MainWindow::page(Page index) const
{
    // The Page value is used directly as the tab index, which holds only while the tab order
    // matches the enum.
    return m_pages->widget(index);
}

void MainWindow::setPageVisible(Page index, bool visible)
{
    m_pages->setTabVisible(index, visible);
}

bool MainWindow::isPageVisible(Page index) const
{
    return m_pages->isTabVisible(index);
}

QStringList MainWindow::visibleTabCaptions() const
{
    QStringList captions;
    // Walks the tabs in order, so the captions come in tab order and hidden tabs are left out.
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->isTabVisible(i))
            captions.append(m_pages->tabText(i));
    }
    return captions;
}

DiagnosticsPage *MainWindow::diagnosticsPage() const
{
    // Returns null if the tab at PageDiagnostics is not a DiagnosticsPage.
    return qobject_cast<DiagnosticsPage *>(page(PageDiagnostics));
}

void MainWindow::applyLinkMode()
{
    // Any mode other than LAN hides these four tabs; choosing LAN shows the same four again.
    const bool lan = m_context.state().linkMode() == LinkMode::Lan;
    for (Page lanOnly : {PageModuleSearch, PageTests, PageLedBlinking, PageRs485})
        setPageVisible(lanOnly, lan);
}

void MainWindow::revealPanels()
{
    // The reveal is one way, since nothing here hides these tabs again. PageDali is already
    // visible from the start, so only PageDiagnostics and PageBlinds2 actually change.
    for (Page revealed : {PageDiagnostics, PageBlinds2, PageDali})
        setPageVisible(revealed, true);
}

void MainWindow::showAboutBox()
{
    // Does nothing until setAboutBox has supplied a box.
    if (m_aboutBox)
        m_aboutBox->exec();
}

void MainWindow::updateGauge()
{
    const ProgramState &state = m_context.state();
    m_gauge->setRange(0, state.gaugeMaximum());
    m_gauge->setValue(state.gaugeValue());
    m_gauge->setVisible(state.gaugeVisible());
    // Keep the status text readable beside the gauge.
    m_statusPanel->setIndent(state.gaugeVisible() ? m_gauge->geometry().right() + 8 : 6);
}

#include "moc_mainwindow.cpp"
