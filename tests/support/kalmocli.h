#pragma once

// Qt
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#ifndef KALMO_CLI_PATH
#error "KALMO_CLI_PATH must name the kalmo executable"
#endif

// The command line's exit codes, as its --help documents them.
enum KalmoExit { Success = 0, Failure = 1, BadInput = 2, NoLink = 3, NoConfirmation = 4, Differences = 5 };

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
    // The test runner's logging rules are not a user's: kalmo runs as installed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    process.setProcessEnvironment(environment);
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

// Standard error checked whole, as a script reading it would: blocks of lines
// in order, each block a regular expression that includes its line ends.
namespace ErrLines {
// One line of exactly this text.
inline QString line(const QString &text)
{
    return QRegularExpression::escape(text) + u'\n';
}
// One line matching the expression.
inline QString matching(const QString &expression)
{
    return expression + u'\n';
}
// One or more lines matching the expression, such as a progress step.
inline QString repeated(const QString &expression)
{
    return QStringLiteral("(?:") + expression + QStringLiteral("\n)+");
}
inline bool match(const QString &err, const QStringList &blocks)
{
    const QRegularExpression whole(QStringLiteral("\\A") + blocks.join(QString()) + QStringLiteral("\\z"));
    Q_ASSERT(whole.isValid());
    return whole.match(err).hasMatch();
}
} // namespace ErrLines
