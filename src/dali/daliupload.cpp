/*
 * Runs an upload as a chain of asynchronous writes. start copies the table into the register
 * image, and each confirmed run then triggers the next through the writer's callback, until run 20
 * is confirmed or one run fails. m_run is both the run counter and the busy flag: it is nonzero
 * while running and reset to 0 by end, which keeps the failing run in m_failedRun and emits
 * finished. run() wraps this for callers without a window by waiting on an EventWait until
 * finished arrives.
 */
#include "daliupload.h"

#include "base/eventwait.h"
#include "config/registerimage.h"
#include "dalirecordtable.h"

// Qt
#include <QPointer>
// std
#include <optional>

// The runs must cover the table's registers exactly, with none left over and none missing.
static_assert(DaliUploadJob::RunLength * DaliUploadJob::Runs == DaliRecordTable::RegisterCount);

DaliUploadJob::DaliUploadJob(const DaliRecordTable &records, RegisterImage &image, RegisterWriteService &writer,
                             QObject *parent)
    : QObject(parent)
    , m_records(records)
    , m_image(image)
    , m_writer(writer)
{
}

void DaliUploadJob::start()
{
    if (isRunning())
        return;
    m_records.StoreDaliRecords(m_image);
    m_failedRun = 0;
    Q_EMIT started();
    sendNextRun();
}

bool DaliUploadJob::run()
{
    if (isRunning())
        return false;
    std::optional<bool> outcome;
    EventWait wait;
    // The lambda captures locals by reference; the connection is removed before they go out of
    // scope.
    const QMetaObject::Connection ended = connect(this, &DaliUploadJob::finished, this, [&](bool ok) {
        outcome = ok;
        wait.wake();
    });
    start();
    // The wait happens only when finished was not already emitted during start.
    if (!outcome)
        wait.run(-1);
    disconnect(ended);
    // When the wait ends without finished having been emitted, the result is false.
    return outcome.value_or(false);
}

void DaliUploadJob::sendNextRun()
{
    ++m_run;
    if (m_run > Runs) {
        end(true);
        return;
    }
    // Run 1 starts at 43000 and run 20 at 43950, so the last run ends at 43999.
    const int first = DaliRecordTable::FirstRegister + RunLength * (m_run - 1);
    // The values come from the image, which a load during an earlier run may
    // have replaced: the device gets what the program would save.
    QList<quint16> words;
    words.reserve(RunLength);
    for (int k = 0; k < RunLength; ++k)
        words.append(m_image.value(first + k));
    Q_EMIT progress(m_run, Runs);
    m_writer.submit(ModbusRequest::run(quint16(first), std::move(words), true),
                    [job = QPointer(this)](const RequestOutcome &outcome) {
                        if (job)
                            job->runFinished(outcome.ok);
                    });
}

void DaliUploadJob::runFinished(bool ok)
{
    // An answer that arrives while no upload runs is ignored.
    if (!isRunning())
        return;
    if (ok)
        sendNextRun();
    else
        end(false);
}

void DaliUploadJob::end(bool ok)
{
    // The failing run is taken before m_run is reset, so failedRun() can report it.
    m_failedRun = ok ? 0 : m_run;
    m_run = 0;
    Q_EMIT finished(ok);
}

QString DaliUploadJob::failureText(int run)
{
    // 50 registers of 10 words each give 5 records per run. For run 3 that means records 11..15 in
    // registers 43100..43149, with records 1..10 in the device and 16..100 not sent. Run 1 omits
    // the first extra sentence and run 20 the second.
    constexpr int recordsPerRun = RunLength / DaliRecord::Words;
    const int first = recordsPerRun * (run - 1) + 1;
    const int last = first + recordsPerRun - 1;
    const int firstRegister = DaliRecordTable::FirstRegister + RunLength * (run - 1);
    QString text = QStringLiteral("Przesyłanie rekordów DALI przerwane: rekordy %1 ... %2 (rejestry %3 ... %4) "
                                  "nie zostały potwierdzone przez urządzenie.")
                       .arg(first)
                       .arg(last)
                       .arg(firstRegister)
                       .arg(firstRegister + RunLength - 1);
    if (first > 1)
        text += QStringLiteral(" Rekordy 1 ... %1 są w urządzeniu.").arg(first - 1);
    if (last < DaliRecordTable::RecordCount)
        text += QStringLiteral(" Rekordy %1 ... %2 nie zostały wysłane.").arg(last + 1).arg(DaliRecordTable::RecordCount);
    return text;
}

#include "moc_daliupload.cpp"
