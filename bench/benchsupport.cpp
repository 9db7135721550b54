/*
 * Helpers the upload benchmarks share: a fixed, sparse set of DALI records to send, reduction of
 * per-round times to a median and a one-line summary, the machine's load average, and starting the
 * serial simulator to learn its port. Starting the simulator runs a local event loop that stops at
 * the first full output line, when the process ends, or after 5 s.
 */
#include "benchsupport.h"

#include "dali/dalirecordtable.h"

// Qt
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
// std
#include <algorithm>
#include <numeric>

namespace BenchSupport {

void fillRecords(DaliRecordTable &records)
{
    // Every seventh record from 1 (1, 8, 15, …) is filled. For n = 8 this gives Locked, since n is
    // even; inputCode 10000*3 + 100*9 = 30900; delay 24; target 8.
    for (int n = 1; n <= DaliRecordTable::RecordCount; n += 7) {
        DaliRecord record;
        record.status = n % 2 ? DaliRecord::Active : DaliRecord::Locked;
        record.inputCode = quint16(10000 * (n % 5) + 100 * (n % 10 + 1));
        record.delay = quint16(n * 3);
        record.converterMask = quint16(n & 0xFF);
        record.controlMode = 2;
        record.target = quint16(n % 16);
        record.functionKind = 1;
        record.functionValue = quint16(n);
        records.setRecord(n, record);
    }
}

// The list is taken by value, so sorting leaves the caller's list unchanged. An empty list gives
// 0.
double median(QList<double> times)
{
    if (times.isEmpty())
        return 0;
    std::sort(times.begin(), times.end());
    const qsizetype half = times.size() / 2;
    // For {1,2,3,4}, half is 2, so the result is (2+3)/2 = 2.5. For five values it is the third
    // one after sorting.
    return times.size() % 2 ? times[half] : (times[half - 1] + times[half]) / 2;
}

QString summary(const QList<double> &times)
{
    if (times.isEmpty())
        return QStringLiteral("no rounds");
    const auto [best, worst] = std::minmax_element(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    return QStringLiteral("median %1 ms (mean %2, best %3, worst %4)")
        .arg(median(times), 0, 'f', 2)
        .arg(mean, 0, 'f', 2)
        .arg(*best, 0, 'f', 2)
        .arg(*worst, 0, 'f', 2);
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    // The first three fields of /proc/loadavg are the 1, 5 and 15-minute averages.
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 2);
}

QString startSerialSimulator(QProcess &sim, const QString &program, const QStringList &options)
{
    sim.setProgram(program);
    sim.setArguments(QStringList{QStringLiteral("serial"), QStringLiteral("--quiet")} + options);
    // Standard error goes to the terminal, so only standard output is parsed for the port line.
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QString output;
    QEventLoop loop;
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += QString::fromUtf8(sim.readAllStandardOutput());
        // The port line must arrive before the first line is complete. Otherwise the match fails
        // and an empty string is returned.
        if (output.contains(QLatin1Char('\n')))
            loop.quit();
    });
    QObject::connect(&sim, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    sim.start();
    loop.exec();
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral("^Port: (\\S+)$"), QRegularExpression::MultilineOption).match(output);
    return port.hasMatch() ? port.captured(1) : QString();
}

} // namespace BenchSupport
