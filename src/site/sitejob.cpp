/*
 * Runs one site job in phases. It searches the LAN for the manifest's MAC-addressed modules and
 * matches what it finds into m_plan. In Apply mode it then changes addresses one move at a time.
 * Next it reads or writes each module's registers, with at most one job per serial port and a
 * bounded number over TCP. Each step updates a plan row and reports through moduleChanged,
 * moduleStep, progress and phaseChanged. finish() ends the run, writes the run report after an
 * Apply with no failure, and emits finished once; run() wraps start() in an event wait for
 * blocking callers.
 */
#include "sitejob.h"

#include "base/clock.h"
#include "base/eventwait.h"
#include "site/sitemodulework.h"
#include "site/sitesearch.h"

// Qt
#include <QNetworkInterface>

// This holds the ordering of pending address moves, the move currently in flight, and that move's
// plan row, which stays -1 until a row with the move's MAC is found.
struct SiteJob::AddressStep
{
    SiteAddressOrder order;
    SiteAddressOrder::Move move;
    int row = -1;
};

SiteJob::SiteJob(SiteManifest manifest, QObject *parent)
    : QObject(parent)
    , m_manifest(std::move(manifest))
{
}

// This deletes only works still in m_works. Finished works are taken out in workDone and deleted
// there with deleteLater.
SiteJob::~SiteJob()
{
    for (SiteModuleWork *work : std::as_const(m_works))
        delete work;
}

void SiteJob::setPhase(Phase phase)
{
    m_phase = phase;
    Q_EMIT phaseChanged(phase);
}

// A call made while running is ignored. Otherwise every per-run field is reset before the search
// starts, so results from an earlier run never leak into this one.
void SiteJob::start(Mode mode)
{
    if (isRunning())
        return;
    m_mode = mode;
    m_plan = SitePlan();
    m_started = Clock::now();
    m_git = SiteGit::read(m_manifest.folder);
    m_reportPath.clear();
    m_reportError.clear();
    m_failure.clear();
    m_addressFailed.clear();
    m_done = m_total = 0;
    m_search = std::make_unique<SiteSearch>();
    if (!m_manifest.interfaceName.isEmpty()) {
        const QNetworkInterface interface = QNetworkInterface::interfaceFromName(m_manifest.interfaceName);
        // finish is queued rather than called directly, so a caller that connects to finished
        // after start returns still receives the signal.
        if (!interface.isValid()) {
            m_failure = QStringLiteral("Nie ma interfejsu sieciowego \"%1\" (site.toml, [site] interface).").arg(m_manifest.interfaceName);
            setPhase(Phase::Search);
            QMetaObject::invokeMethod(this, &SiteJob::finish, Qt::QueuedConnection);
            return;
        }
        m_search->setInterface(interface);
    }
    // Only the first failure text is kept. Later failures do not overwrite it.
    connect(m_search.get(), &SiteSearch::failed, this, [this](const QString &text) {
        if (m_failure.isEmpty())
            m_failure = text;
    });
    setPhase(Phase::Search);
    QSet<QString> expected;
    for (const SiteModule &module : std::as_const(m_manifest.modules)) {
        if (!module.isSerial())
            expected.insert(module.mac);
    }
    if (expected.isEmpty()) {
        // Serial devices alone: nobody to search for.
        QMetaObject::invokeMethod(this, [this] { searched(true); }, Qt::QueuedConnection);
        return;
    }
    // The connection is single-shot because the search's later finished signals belong to the
    // address phase, which uses its own connection to addressDone.
    connect(m_search.get(), &SiteSearch::finished, this, &SiteJob::searched, Qt::SingleShotConnection);
    m_search->start(m_options.waitMs, expected);
}

void SiteJob::run(Mode mode)
{
    EventWait wait;
    // The connection is made before start, so even a finish emitted during start wakes the wait.
    // When start leaves nothing running, no wait happens.
    const QMetaObject::Connection ended = connect(this, &SiteJob::finished, &wait, &EventWait::wake);
    start(mode);
    if (isRunning())
        wait.run(-1);
    disconnect(ended);
}

void SiteJob::searched(bool ok)
{
    // Only a failure with a recorded reason ends the job here. A search that fails without a
    // reason continues with whatever was found.
    if (!ok && !m_failure.isEmpty()) {
        finish();
        return;
    }
    m_plan = SitePlan::match(m_manifest, m_search->found());
    if (m_options.only) {
        // Rows for modules that were found but are not in the manifest (manifestIndex < 0) always
        // survive the only filter.
        m_plan.modules.removeIf([&](const SiteModulePlan &row) {
            return row.manifestIndex >= 0 && !m_options.only->contains(row.identity);
        });
    }
    Q_EMIT planMatched();
    for (int row = 0; row < m_plan.modules.size(); ++row) {
        SiteModulePlan &module = m_plan.modules[row];
        // A module sharing its address with another cannot be read there.
        if (module.manifestIndex >= 0 && module.found && !module.file.isEmpty() && !m_plan.needsRead(row)
            && (module.state == SiteState::Ok || (module.state == SiteState::Address && m_mode == Mode::Plan))) {
            if (m_mode == Mode::Plan || module.ip == module.found->ip) {
                module.state = SiteState::Conflict;
                module.diagnosis = QStringLiteral("Pod adresem %1 odpowiada więcej niż jeden moduł.").arg(module.currentIp());
            }
        }
        Q_EMIT moduleChanged(row);
    }
    if (m_mode == Mode::Apply) {
        setPhase(Phase::Addresses);
        // This connection persists across moves and is removed in nextAddress once no moves are
        // left.
        m_address = std::make_unique<AddressStep>(AddressStep{SiteAddressOrder(m_plan), {}, -1});
        connect(m_search.get(), &SiteSearch::finished, this, &SiteJob::addressDone);
        nextAddress();
        return;
    }
    startRegisters();
}

void SiteJob::nextAddress()
{
    // When the order has no more moves, each blocked move marks its row as a conflict and adds it
    // to m_addressFailed, so startRegisters skips that row.
    const std::optional<SiteAddressOrder::Move> move = m_address->order.next();
    if (!move) {
        for (const SiteAddressOrder::Move &left : m_address->order.blocked()) {
            for (int row = 0; row < m_plan.modules.size(); ++row) {
                SiteModulePlan &module = m_plan.modules[row];
                if (module.identity != left.mac)
                    continue;
                module.state = SiteState::Conflict;
                module.diagnosis = QStringLiteral("Adres %1 zajmuje moduł, który nie zmienił adresu.").arg(IPv4Text(left.ip));
                m_addressFailed.insert(row);
                Q_EMIT moduleChanged(row);
            }
        }
        disconnect(m_search.get(), &SiteSearch::finished, this, &SiteJob::addressDone);
        startRegisters();
        return;
    }
    m_address->move = *move;
    m_address->row = -1;
    // The row stays -1 if no row has the move's MAC. If several rows match, the last one wins.
    for (int row = 0; row < m_plan.modules.size(); ++row) {
        if (m_plan.modules[row].identity == move->mac)
            m_address->row = row;
    }
    Q_EMIT moduleStep(m_address->row, QStringLiteral("Adres"), 0, 1);
    const SiteFound settings{move->mac, move->ip, move->mask, move->gateway, move->description};
    // If the settings cannot be sent, the move is failed at once instead of waiting for the
    // timeout.
    if (!m_search->sendSettings(settings)) {
        addressDone(false);
        return;
    }
    m_search->awaitSettings(settings, m_options.addressTimeoutMs);
}

void SiteJob::addressDone(bool confirmed)
{
    const SiteAddressOrder::Move move = m_address->move;
    const int row = m_address->row;
    SiteModulePlan &module = m_plan.modules[row];
    if (confirmed) {
        m_address->order.moved(move);
        // addressBefore records the address from before the first confirmed move only. Later moves
        // leave it unchanged.
        if (!module.addressBefore)
            module.addressBefore = module.found->ip;
        module.found->ip = move.ip;
        module.found->mask = move.mask;
        module.found->gateway = move.gateway;
        module.found->description = move.description;
        Q_EMIT moduleStep(row, QStringLiteral("Adres"), 1, 1);
    } else {
        m_address->order.failed(move);
        m_addressFailed.insert(row);
        // A recorded search failure takes precedence over the timeout text. A 5000 ms timeout
        // prints as "5 s".
        module.diagnosis = m_failure.isEmpty()
            ? QStringLiteral("Moduł %1 nie odpowiedział z adresu %2 w ciągu %3 s po zapisie ustawień sieci.")
                  .arg(move.mac, IPv4Text(move.ip))
                  .arg(m_options.addressTimeoutMs / 1000.0)
            : m_failure;
    }
    Q_EMIT moduleChanged(row);
    // From the event queue: the search that confirmed this one is still returning.
    QMetaObject::invokeMethod(this, &SiteJob::nextAddress, Qt::QueuedConnection);
}

void SiteJob::startRegisters()
{
    setPhase(Phase::Registers);
    m_queue.clear();
    for (int row = 0; row < m_plan.modules.size(); ++row) {
        SiteModulePlan &module = m_plan.modules[row];
        if (module.manifestIndex < 0)
            continue;
        // A row is queued only if it is settled, has a file, and is serial or was found. Other
        // manifest rows are settled at once in Apply mode and left unchanged in Plan mode.
        const bool settled = module.state != SiteState::Missing && module.state != SiteState::Conflict
            && !m_addressFailed.contains(row);
        if (settled && !module.file.isEmpty() && (module.serial || module.found))
            m_queue.append(row);
        else if (m_mode == Mode::Apply)
            settle(row);
    }
    m_total = int(m_queue.size());
    Q_EMIT progress(0, m_total);
    startMore();
    // When nothing was queued and nothing started, the job finishes immediately.
    if (m_queue.isEmpty() && m_works.isEmpty())
        finish();
}

void SiteJob::startMore()
{
    // The index advances only past rows that must wait. removeAt shifts the next row into position
    // i.
    for (qsizetype i = 0; i < m_queue.size();) {
        const int row = m_queue[i];
        const SiteModulePlan &module = m_plan.modules[row];
        // A serial port takes one work at a time. TCP works are capped at max(1, jobs), so jobs =
        // 0 still allows one.
        const bool can = module.serial ? !m_busyPorts.contains(module.identity) : m_activeTcp < std::max(1, m_options.jobs);
        if (!can) {
            ++i;
            continue;
        }
        m_queue.removeAt(i);
        const SiteModule &entry = m_manifest.modules[module.manifestIndex];
        auto *work = new SiteModuleWork(m_mode == Mode::Apply ? SiteModuleWork::Mode::Apply : SiteModuleWork::Mode::Read,
                                        *entry.registers);
        work->setTimeout(m_options.timeoutMs, m_options.attempts);
        m_works.insert(row, work);
        connect(work, &SiteModuleWork::step, this, [this, row](const QString &what, int done, int total) {
            Q_EMIT moduleStep(row, what, done, total);
        });
        // Queued, so the work has finished emitting before workDone calls deleteLater on it.
        connect(work, &SiteModuleWork::finished, this, [this, row] { workDone(row); }, Qt::QueuedConnection);
        if (module.serial) {
            m_busyPorts.insert(module.identity);
            work->startSerial(module.identity, m_options.baud);
        } else {
            ++m_activeTcp;
            work->startTcp(module.currentIp());
        }
    }
}

void SiteJob::workDone(int row)
{
    SiteModulePlan &module = m_plan.modules[row];
    // take removes the work from m_works, so the emptiness check below counts only works still
    // running.
    SiteModuleWork *work = m_works.take(row);
    {
        if (module.serial)
            m_busyPorts.remove(module.identity);
        else
            --m_activeTcp;
        const QString diagnosis = work->diagnosis();
        if (m_mode == Mode::Plan) {
            // Plan mode either marks the row unreachable or records the device values it read.
            if (!work->reached()) {
                module.state = SiteState::Unreachable;
                module.diagnosis = diagnosis;
            } else {
                m_plan.setDevice(row, m_manifest, work->before());
            }
        } else {
            module.applied = true;
            // The file's registers only: a read takes short gaps along.
            const QList<int> registers = SiteManifest::checkedRegisters(*m_manifest.modules[module.manifestIndex].registers);
            // Only registers present in the work's before or after maps are copied.
            for (int reg : registers) {
                if (work->before().contains(reg))
                    module.before.insert(reg, work->before().value(reg));
                if (work->after().contains(reg))
                    module.after.insert(reg, work->after().value(reg));
            }
            module.sent = work->sent();
            if (work->reached())
                m_plan.setDevice(row, m_manifest, work->before());
            // Unreachable sets both state and result to Unreachable. Reached but unverified sets
            // only the result to Unreachable. Otherwise the result is Ok or Differs, depending on
            // the leftover differences. A diagnosis from the work replaces the count message.
            if (!work->reached()) {
                module.state = SiteState::Unreachable;
                module.result = SiteState::Unreachable;
            } else if (!work->verified()) {
                module.result = SiteState::Unreachable;
            } else {
                module.left = work->differences();
                module.result = module.left.isEmpty() ? SiteState::Ok : SiteState::Differs;
                if (!module.left.isEmpty() && diagnosis.isEmpty())
                    module.diagnosis = QStringLiteral("Po zapisie rejestrów różnych zostało: %1.").arg(module.left.size());
            }
            if (!diagnosis.isEmpty())
                module.diagnosis = diagnosis;
        }
        work->deleteLater();
        ++m_done;
        Q_EMIT progress(m_done, m_total);
    }
    Q_EMIT moduleChanged(row);
    startMore();
    if (m_queue.isEmpty() && m_works.isEmpty())
        finish();
}

void SiteJob::settle(int row)
{
    // Nothing to write: the address decides, or the module was not there to work on.
    SiteModulePlan &module = m_plan.modules[row];
    module.applied = true;
    // A failed address keeps Conflict and otherwise gives Address. A pending address change
    // without a failure counts as Ok. Any other state, for example Missing, is copied unchanged
    // into the result.
    if (m_addressFailed.contains(row))
        module.result = module.state == SiteState::Conflict ? SiteState::Conflict : SiteState::Address;
    else if (module.state == SiteState::Address)
        module.result = SiteState::Ok;
    else
        module.result = module.state;
    Q_EMIT moduleChanged(row);
}

void SiteJob::finish()
{
    // This guard makes a second call do nothing, so finished is emitted only once per run.
    if (m_phase == Phase::Done)
        return;
    m_search.reset();
    if (m_mode == Mode::Apply && m_failure.isEmpty()) {
        m_reportError.clear();
        // The report is written only after an Apply run with no failure. write returns the
        // report's path and puts any error text into m_reportError.
        m_reportPath = SiteRunReport::write(m_manifest.folder, SiteRunReport::toJson(m_manifest, m_plan, m_git, m_started),
                                            m_started, m_reportError);
    }
    setPhase(Phase::Done);
    Q_EMIT finished();
}

#include "moc_sitejob.cpp"
