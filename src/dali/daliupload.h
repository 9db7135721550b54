#pragma once

#include "link/registerwriteservice.h"

// Qt
#include <QObject>

class DaliRecordTable;
class RegisterImage;

// Sends the whole record table to the device as 20 confirmed runs of 50
// registers (43000..43999, ascending). Each run goes out when the one before it
// was confirmed; the first run the device does not confirm ends the upload and
// later runs are not sent. A window drives the gauge from progress(), the command
// line prints it; what to do after a failure (close the serial port) is the
// owner's call.
class DaliUploadJob : public QObject
{
    Q_OBJECT
public:
    static constexpr int RunLength = 50;
    static constexpr int Runs = 20;

    DaliUploadJob(const DaliRecordTable &records, RegisterImage &image, RegisterWriteService &writer,
                  QObject *parent = nullptr);

    // Starts the upload; does nothing while one is running.
    void start();
    bool isRunning() const { return m_run > 0; }
    // Starts the upload and returns when it ended, events flowing meanwhile: for
    // callers without a window of their own. Returns whether every run was confirmed.
    bool run();
    // The run that ended the last upload unconfirmed (1..20), 0 after a whole one.
    int failedRun() const { return m_failedRun; }
    // Which records that leaves where, for the installer: the run's records were
    // not confirmed, those before it are in the device, those after it were not sent.
    static QString failureText(int run);

Q_SIGNALS:
    void started();
    // The run now on its way, 1..20, of runs.
    void progress(int run, int runs);
    void finished(bool ok);

private:
    void sendNextRun();
    void runFinished(bool ok);
    void end(bool ok);

    const DaliRecordTable &m_records;
    RegisterImage &m_image;
    RegisterWriteService &m_writer;
    int m_run = 0; // 0 while idle
    int m_failedRun = 0;
};
