/*
 * Reads device registers run by run through the write service. start groups the registers and
 * readNext submits one read per run. runFinished stores the words or notes a refusal, then calls
 * readNext for the next run. Every ending goes through end, which clears the running flag and
 * emits finished. run wraps start in a local event wait until that signal arrives.
 */
#include "devicereadjob.h"

#include "base/eventwait.h"

// Qt
#include <QPointer>
// std
#include <optional>

namespace {
// Registers between two wanted ones are read along when the gap is this short:
// one run costs more than a few words more in a run.
constexpr int ReadAcrossGap = 8;
} // namespace

DeviceReadJob::DeviceReadJob(RegisterWriteService &writer, QObject *parent)
    : QObject(parent)
    , m_writer(writer)
{
}

void DeviceReadJob::start(const QList<int> &registers)
{
    // A second start while a job runs is ignored, so the running job's results are not cleared
    // midway.
    if (m_running)
        return;
    m_runs = RegisterRuns::group(registers, ReadAcrossGap, MaxRun);
    m_next = 0;
    m_running = true;
    m_stopAsked = false;
    m_values.clear();
    m_refused.clear();
    m_failure.clear();
    Q_EMIT started(int(m_runs.size()));
    readNext();
}

void DeviceReadJob::stop()
{
    if (m_running)
        m_stopAsked = true;
}

DeviceReadJob::Result DeviceReadJob::run(const QList<int> &registers)
{
    if (m_running)
        return Result::Stopped;
    std::optional<Result> outcome;
    EventWait wait;
    // The connection is made before start because start can end the job itself: when grouping
    // yields no runs, the first readNext already emits finished. The outcome check then skips the
    // wait.
    const QMetaObject::Connection ended = connect(this, &DeviceReadJob::finished, this, [&](Result result) {
        outcome = result;
        wait.wake();
    });
    start(registers);
    if (!outcome)
        wait.run(-1);
    disconnect(ended);
    return outcome.value_or(Result::Stopped);
}

void DeviceReadJob::readNext()
{
    if (m_stopAsked) {
        end(Result::Stopped);
        return;
    }
    if (m_next >= m_runs.size()) {
        end(Result::Done);
        return;
    }
    const RegisterRun run = m_runs[m_next++];
    Q_EMIT progress(m_next, int(m_runs.size()));
    m_writer.submit(ModbusRequest::read(quint16(run.first), quint16(run.count)),
                    [job = QPointer(this)](const RequestOutcome &outcome) {
                        if (job)
                            job->runFinished(outcome);
                    });
}

void DeviceReadJob::runFinished(const RequestOutcome &outcome)
{
    // A reply arriving after end is ignored.
    if (!m_running)
        return;
    // m_next was advanced when the run was submitted, so the run being answered is the one before
    // it.
    const RegisterRun run = m_runs[m_next - 1];
    if (outcome.ok) {
        for (int i = 0; i < outcome.words.size(); ++i)
            m_values.insert(run.first + i, outcome.words[i]);
    } else if (outcome.exceptionCode != 0) {
        m_refused.append(run);
    } else {
        m_failure = outcome.diagnosis;
        end(Result::NoReply);
        return;
    }
    readNext();
}

void DeviceReadJob::end(Result result)
{
    m_running = false;
    Q_EMIT finished(result);
}

#include "moc_devicereadjob.cpp"
