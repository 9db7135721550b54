// Serial upload benchmark: 20 runs of 50 registers (the shape of a full DALI
// record upload) from the write service, through the serial link, to kalmo-sim
// on a pseudo-terminal at 115200 Bd with wire emulation on. Prints the measured
// time, the wire-time floor (every request and reply byte at 10 bits) and their
// ratio. Usage: bench-serial-upload [rounds]

#include "app/appcontext.h"
#include "link/seriallink.h"

// Qt
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
// std
#include <algorithm>

namespace {
constexpr int Runs = 20;
constexpr int RunLength = 50;
constexpr int FirstRegister = 43000;
constexpr qint64 BaudRate = 115200;
constexpr qint64 RequestBytes = 9 + 2 * RunLength;
constexpr qint64 ReplyBytes = 8;

QString startSimulator(QProcess &sim)
{
    sim.setProgram(QStringLiteral(KALMO_SIM_PATH));
    sim.setArguments({QStringLiteral("serial"), QStringLiteral("--quiet"), QStringLiteral("--baud"),
                      QString::number(BaudRate)});
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QString output;
    QEventLoop loop;
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += QString::fromUtf8(sim.readAllStandardOutput());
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

// One upload: true when every run was confirmed on its first request.
bool upload(AppContext &context)
{
    RegisterWriteService &writer = context.writer();
    const qsizetype sentBefore = context.packetLog().lines().size();
    for (int run = 0; run < Runs; ++run) {
        for (int k = 1; k <= RunLength; ++k)
            writer.WriteBuffer(k) = quint16(run * RunLength + k);
        if (!writer.WriteRegisters(quint16(FirstRegister + run * RunLength), RunLength))
            return false;
    }
    // A request and its reply line per run, nothing repeated.
    return context.packetLog().lines().size() - sentBefore == 2 * Runs;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = std::max(1, app.arguments().value(1, QStringLiteral("9")).toInt());

    QProcess sim;
    const QString port = startSimulator(sim);
    if (port.isEmpty()) {
        out << "kalmo-sim did not start\n";
        return 1;
    }
    AppContext context;
    SerialLink &link = context.serialLink();
    link.choosePort(port);
    if (!link.CheckBox1Changed(true)) {
        out << "cannot open " << port << '\n';
        return 1;
    }

    const double floorMs = double(Runs * (RequestBytes + ReplyBytes) * 10) * 1000.0 / double(BaudRate);
    out << "serial upload: " << Runs << " runs of " << RunLength << " registers at " << BaudRate
        << " Bd, wire emulation on, " << port << '\n';
    out << "wire-time floor: " << QString::number(floorMs, 'f', 2) << " ms\n";
    upload(context); // warm-up: first open, first allocations

    QList<double> times;
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const bool clean = upload(context);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        out << "round " << round << ": measured " << QString::number(ms, 'f', 2) << " ms, ratio "
            << QString::number(ms / floorMs, 'f', 3) << (clean ? "" : "  (NOT all confirmed at once)") << '\n';
        out.flush();
        if (!clean)
            return 1;
        times.append(ms);
    }
    // The median: a round that another process on the machine slowed down does
    // not decide the result, and neither does one lucky round.
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2 ? times[times.size() / 2]
                                            : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    double sum = 0;
    for (double ms : std::as_const(times))
        sum += ms;
    out << "measured (median of " << rounds << " rounds): " << QString::number(median, 'f', 2) << " ms  (mean "
        << QString::number(sum / double(times.size()), 'f', 2) << ", best " << QString::number(times.first(), 'f', 2)
        << ", worst " << QString::number(times.last(), 'f', 2) << ")\n";
    out << "ratio (median / floor): " << QString::number(median / floorMs, 'f', 3) << "   target <= 1.05\n";
    out.flush();

    link.CheckBox1Changed(false);
    sim.write("quit\n");
    sim.waitForFinished(3000);
    return 0;
}
