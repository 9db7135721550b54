#pragma once

// Qt
#include <QWidget>

class AppContext;
class ModuleTableView;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The page "Wyszukiwanie urządzeń IP": the search, the module table, the picked
// module's parameters with the save and connect buttons, and the module's
// indication mode.
class ModuleSearchPage : public QWidget
{
    Q_OBJECT
public:
    explicit ModuleSearchPage(AppContext &context, QWidget *parent = nullptr);

    ModuleTableView *table() const { return m_table; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *connectButton() const { return m_connectButton; }
    QPushButton *diagnosticsButton() const { return m_diagnosticsButton; }
    QGroupBox *indicationGroup() const { return m_indicationGroup; }

Q_SIGNALS:
    // The recorder window is to be shown for the picked module.
    void diagnosticsRequested();

private:
    QWidget *buildSelectionGroup();
    QLabel *addField(QLayout *grid, int row, const QString &caption, const QString &objectName);
    void showSelection();
    void showLinkView();
    void openDiagnostics();

    AppContext &m_context;
    ModuleTableView *m_table = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_connectButton = nullptr;
    QPushButton *m_diagnosticsButton = nullptr;
    QGroupBox *m_indicationGroup = nullptr;
    QFrame *m_selectionPanel = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_ip = nullptr;
    QLabel *m_mac = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_masterStatus = nullptr;
    QLabel *m_configStatus = nullptr;
    QLabel *m_conflictWarning = nullptr;
    QLabel *m_conflictAdvice = nullptr;
};
