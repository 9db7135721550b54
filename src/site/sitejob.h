#pragma once

#include "site/sitemanifest.h"
#include "site/siteplan.h"
#include "site/sitereport.h"

// Qt
#include <QHash>
#include <QObject>
#include <QSet>
// std
#include <memory>
#include <optional>

class SiteModuleWork;
class SiteSearch;

// A whole site brought to its folder, as a job the window and the command line
// both drive. A plan searches, matches the replies to the folder and reads every
// module back; an apply then changes addresses one at a time (each confirmed by
// a search that ends as soon as the module answers from its new address), and
// then, Modbus TCP modules in parallel and the devices of one serial port one
// after another, writes only the registers that differ and reads them back. A
// module that fails does not hold up the others. Rows of plan() change as the
// job goes; moduleChanged names the row.
class SiteJob : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Plan, Apply };
    enum class Phase { Idle, Search, Addresses, Registers, Done };

    struct Options
    {
        int jobs = 8;                  // Modbus TCP modules at once
        int waitMs = 1500;             // the search's longest wait
        int timeoutMs = 800;           // one attempt's wait for a reply
        int attempts = 5;
        int addressTimeoutMs = 5000;   // for a module to answer from its new address
        qint32 baud = 115200;          // serial devices
        std::optional<QSet<QString>> only; // MACs and ports to do; nothing: all
    };

    explicit SiteJob(SiteManifest manifest, QObject *parent = nullptr);
    ~SiteJob() override;

    void setOptions(const Options &options) { m_options = options; }
    const Options &options() const { return m_options; }
    const SiteManifest &manifest() const { return m_manifest; }
    const SitePlan &plan() const { return m_plan; }
    Mode mode() const { return m_mode; }
    Phase phase() const { return m_phase; }
    bool isRunning() const { return m_phase != Phase::Idle && m_phase != Phase::Done; }
    // Set when the search could not be sent: nothing was done.
    QString failure() const { return m_failure; }
    // Where the folder stood in git when the job started (nothing outside a work tree).
    const std::optional<SiteGit> &git() const { return m_git; }
    // An apply's account, written to DIR/reports/ as it ends: its path, or why
    // it could not be written.
    QString reportPath() const { return m_reportPath; }
    QString reportError() const { return m_reportError; }

    void start(Mode mode);
    // Starts and returns when the job ended, events flowing meanwhile.
    void run(Mode mode);

Q_SIGNALS:
    void phaseChanged(SiteJob::Phase phase);
    // The search was matched to the folder: plan() has its rows now (a table
    // showing them starts afresh).
    void planMatched();
    // A row of plan() changed (state, differences or result).
    void moduleChanged(int row);
    // What a row's module is doing now: "Adres", "Połączenie", "Odczyt", "Zapis", "Sprawdzenie".
    void moduleStep(int row, const QString &what, int done, int total);
    // Modules whose work ended, of those that have work.
    void progress(int done, int total);
    void finished();

private:
    void setPhase(Phase phase);
    void searched(bool ok);
    void nextAddress();
    void addressDone(bool confirmed);
    void startRegisters();
    void startMore();
    void workDone(int row);
    void settle(int row);
    void finish();

    SiteManifest m_manifest;
    Options m_options;
    Mode m_mode = Mode::Plan;
    Phase m_phase = Phase::Idle;
    SitePlan m_plan;
    QString m_failure;
    QDateTime m_started;
    std::optional<SiteGit> m_git;
    QString m_reportPath, m_reportError;
    std::unique_ptr<SiteSearch> m_search;

    // addresses
    struct AddressStep;
    std::unique_ptr<AddressStep> m_address;
    QSet<int> m_addressFailed; // rows whose address change did not take

    // registers
    QList<int> m_queue;
    QHash<int, SiteModuleWork *> m_works;
    QSet<QString> m_busyPorts;
    int m_activeTcp = 0;
    int m_done = 0;
    int m_total = 0;
};
