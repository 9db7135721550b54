#pragma once

#include "site/sitejob.h"

// Qt
#include <QDialog>
#include <QPointer>

class DifferencesWindow;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class SiteTableModel;

// "Obiekt": the modules of a site folder as a table with their states, the
// differences of a module on a click, "Zastosuj" with progress per module and
// for the whole site. The jobs run on the window's event loop, so the window,
// and the rest of the program, stay in use while they work.
class SiteWindow : public QDialog
{
    Q_OBJECT
public:
    SiteWindow(const SiteManifest &manifest, QWidget *parent = nullptr);
    ~SiteWindow() override;

    // What every job of the window runs with (tests make the waits short).
    void setOptions(const SiteJob::Options &options) { m_options = options; }
    const SiteManifest &manifest() const { return m_manifest; }
    bool isRunning() const { return m_job && m_job->isRunning(); }

    // Reads the folder again and makes a new plan.
    void refresh();
    void plan() { run(SiteJob::Mode::Plan, std::nullopt); }
    void apply() { run(SiteJob::Mode::Apply, std::nullopt); }
    void showDifferences(int row);

    QTableView *table() const { return m_table; }
    SiteTableModel *model() const { return m_model; }
    QProgressBar *overallProgress() const { return m_overall; }
    QLabel *phaseLabel() const { return m_phase; }
    QLabel *summaryLabel() const { return m_summary; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *refreshButton() const { return m_refresh; }
    DifferencesWindow *differencesWindow() const { return m_differences; }

Q_SIGNALS:
    // A job of the window ended; its rows are in the table.
    void jobFinished();

private:
    void run(SiteJob::Mode mode, const std::optional<QSet<QString>> &only);
    void phaseChanged(SiteJob::Phase phase);
    void jobEnded();
    void updateButtons();
    void showLastRun();
    void sendShownDifferences();

    SiteManifest m_manifest;
    SiteJob::Options m_options;
    QPointer<SiteJob> m_job;
    QString m_shownIdentity; // the module the differences window shows
    SiteTableModel *m_model = nullptr;
    QLabel *m_title = nullptr;
    QTableView *m_table = nullptr;
    QProgressBar *m_overall = nullptr;
    QLabel *m_phase = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_differencesButton = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_apply = nullptr;
    DifferencesWindow *m_differences = nullptr;
};
