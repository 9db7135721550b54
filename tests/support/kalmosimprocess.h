#pragma once

// Qt
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// kalmo-sim running beside a test: started with a mode and options, read line by
// line, asked to dump its memory, stopped with the test. KALMO_SIM_PATH names the
// executable built with the tests.
class KalmoSimProcess
{
public:
    ~KalmoSimProcess() { stop(); }

    // Starts "kalmo-sim serial <options> --memory-file <temp>" and waits for the
    // port it serves.
    bool startSerial(const QStringList &options)
    {
        m_memoryFile = m_dir.filePath(QStringLiteral("pamiec.kmx"));
        m_process.setProgram(QStringLiteral(KALMO_SIM_PATH));
        m_process.setArguments(QStringList{QStringLiteral("serial")} + options
                               + QStringList{QStringLiteral("--memory-file"), m_memoryFile});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        });
        m_process.start();
        if (!waitForLine(QStringLiteral("^Port: (\\S+)$")))
            return false;
        m_port = m_lastMatch.captured(1);
        return true;
    }

    QString port() const { return m_port; }
    QString output() const { return m_output; }
    QProcess &process() { return m_process; }

    // The memory as the simulator writes it to its file on request.
    QByteArray memory()
    {
        const qsizetype before = m_output.size();
        m_process.write("dump\n");
        if (!QTest::qWaitFor([&] { return m_output.indexOf(QStringLiteral("Memory written"), before) >= 0; }, 5000))
            return QByteArray("(no dump)");
        QFile file(m_memoryFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }

    // Types a command on the simulator's standard input and waits for its answer.
    bool command(const QString &line, const QString &answer)
    {
        const qsizetype before = m_output.size();
        m_process.write((line + u'\n').toUtf8());
        return QTest::qWaitFor([&] { return m_output.indexOf(answer, before) >= 0; }, 5000);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("quit\n");
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

private:
    bool waitForLine(const QString &pattern)
    {
        const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
        return QTest::qWaitFor(
            [&] {
                m_lastMatch = expression.match(m_output);
                return m_lastMatch.hasMatch() || m_process.state() == QProcess::NotRunning;
            },
            5000)
               && m_lastMatch.hasMatch();
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    QString m_port;
    QString m_memoryFile;
    QRegularExpressionMatch m_lastMatch;
};
