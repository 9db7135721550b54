/*
 * Declares the main window together with its Page indexes and the accessors through which other
 * code reaches its tabs, actions, status widgets and about box.
 */
#pragma once

// Qt
#include <QMainWindow>
#include <QStringList>

class AppContext;
class DiagnosticsPage;
class QAction;
class QMenu;
class QToolButton;
class QLabel;
class QProgressBar;
class QTabWidget;
class AboutBox;

// The main window: the page control with every configuration page, the status
// bar and the menu. It composes the pages; their handlers live with them.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Tab indexes of the main page control, as the show and hide rules use them.
    enum Page {
        // The values are tab positions and must follow the row order of pageTable, where
        // buildPages asserts each match.
        PageLinkMode = 0,
        PageModuleSearch = 1,
        PageGeneralSettings = 2,
        PageButtons = 3,
        PageSensorDescriptions = 4,
        PageSensitivity = 5,
        PageLedBlinking = 6,
        PageSound = 7,
        PageTests = 8,
        PageRs485 = 9,
        PageDiagnostics = 10,
        PageIcons = 11,
        PageBlinds2 = 12,
        PageBlinds = 13,
        PageDali = 14,
        // Equals the number of pages, 15, as long as it stays the last enumerator.
        PageCount
    };

    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    // An empty name shows only the versioned program title.
    void UpdateWindowTitle(const QString &fileName);

    QTabWidget *pageControl() const { return m_pages; }
    QWidget *page(Page index) const;
    void setPageVisible(Page index, bool visible);
    bool isPageVisible(Page index) const;
    QStringList visibleTabCaptions() const;

    QAction *revealAction() const { return m_revealAction; }
    QAction *loadConfigAction() const { return m_loadConfigAction; }
    QAction *saveConfigAction() const { return m_saveConfigAction; }
    QAction *aboutAction() const { return m_aboutAction; }
    QMenu *connectionMenu() const { return m_connectionMenu; }
    QToolButton *stopButton() const { return m_stopButton; }
    // The box is not owned; the window keeps only the pointer, and while it is null the about
    // action does nothing.
    void setAboutBox(AboutBox *aboutBox) { m_aboutBox = aboutBox; }

    QLabel *statusPanel() const { return m_statusPanel; }
    QLabel *rxIndicator() const { return m_rxIndicator; }
    QProgressBar *gauge() const { return m_gauge; }
    DiagnosticsPage *diagnosticsPage() const;

private:
    void buildPages();
    void buildStatusBar();
    void buildMenu();
    void applyLinkMode();
    void revealPanels();
    void showAboutBox();
    void updateGauge();

    // The context must outlive the window, because the pages and signal handlers use it
    // throughout.
    AppContext &m_context;
    // These widgets are created in the build functions as children of the window and are null
    // until then.
    QTabWidget *m_pages = nullptr;
    QLabel *m_statusPanel = nullptr;
    QLabel *m_rxIndicator = nullptr;
    QProgressBar *m_gauge = nullptr;
    QAction *m_revealAction = nullptr;
    QAction *m_loadConfigAction = nullptr;
    QAction *m_saveConfigAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QMenu *m_connectionMenu = nullptr;
    QToolButton *m_stopButton = nullptr;
    AboutBox *m_aboutBox = nullptr;
};
