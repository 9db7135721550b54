#pragma once

#include "app/registerruns.h"
#include "link/registerwriteservice.h"

// Qt
#include <QMap>
#include <QObject>

// Reads holding registers from the device with function 3, run after run, each
// run going out when the one before it was answered. A run the device refuses
// with an exception is noted as not held by this device and reading goes on; a
// run without any reply (repeated as writes are) ends the job. The values read
// are the job's; the caller decides what to do with them.
class DeviceReadJob : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxRun = 125;

    enum class Result { Done, Stopped, NoReply };

    explicit DeviceReadJob(RegisterWriteService &writer, QObject *parent = nullptr);

    // Reads the given registers (grouped into runs, gaps of a few registers read
    // along); does nothing while a read is running.
    void start(const QList<int> &registers);
    // Ends the job once the run on the wire is answered or given up.
    void stop();
    bool isRunning() const { return m_running; }
    // Starts and returns when the job ended, events flowing meanwhile.
    Result run(const QList<int> &registers);

    // What the last job read, register by register, and the runs it was refused.
    const QMap<int, quint16> &values() const { return m_values; }
    const QList<RegisterRun> &refused() const { return m_refused; }
    QString failure() const { return m_failure; }

Q_SIGNALS:
    void started(int runs);
    void progress(int run, int runs);
    void finished(DeviceReadJob::Result result);

private:
    void readNext();
    void runFinished(const RequestOutcome &outcome);
    void end(Result result);

    RegisterWriteService &m_writer;
    QList<RegisterRun> m_runs;
    int m_next = 0;
    bool m_running = false;
    bool m_stopAsked = false;
    QMap<int, quint16> m_values;
    QList<RegisterRun> m_refused;
    QString m_failure;
};
