#pragma once

// Qt
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#ifndef KALMO_CLI_PATH
#error "KALMO_CLI_PATH must name the kalmo executable"
#endif

// One run of the command line as a user's script sees it: exit status, standard
// output and standard error apart.
struct KalmoRun
{
    int exitCode = -1;
    QString out;
    QString err;
    QString describe() const
    {
        return QStringLiteral("exit %1\n--- stdout:\n%2--- stderr:\n%3").arg(exitCode).arg(out, err);
    }
};

inline KalmoRun runKalmo(const QStringList &arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(QStringLiteral(KALMO_CLI_PATH), arguments);
    KalmoRun run;
    // The event loop keeps running meanwhile, so a simulator beside the test is read.
    process.waitForStarted(5000);
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs)) {
        process.kill();
        process.waitForFinished(3000);
        run.err = QStringLiteral("(did not finish)");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err += QString::fromUtf8(process.readAllStandardError());
    return run;
}
