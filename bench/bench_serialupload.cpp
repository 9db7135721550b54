// Serial upload benchmark: the DALI record upload (DaliUploadJob: 20 runs of
// 50 registers, 43000..43999) from the program's write service, through the
// serial link and a pseudo-terminal, to kalmo-sim at 115200 Bd with wire
// emulation on. Prints the measured time, the wire-time floor (every request and
// reply byte at 10 bits) and their ratio, with the machine's load beside them.
// Usage: bench-serial-upload [rounds]

#include "app/appcontext.h"
#include "dali/dalirecordtable.h"
#include "dali/daliupload.h"
#include "benchsupport.h"
#include "link/seriallink.h"

// Qt
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
// std
#include <algorithm>

namespace {
constexpr int RunLength = 50;
constexpr int Runs = DaliRecordTable::RegisterCount / RunLength;
constexpr qint64 BaudRate = 115200;
constexpr qint64 RequestBytes = 9 + 2 * RunLength;
constexpr qint64 ReplyBytes = 8;

// One upload: true when every run was confirmed on its first request.
bool upload(AppContext &context)
{
    const qsizetype linesBefore = context.packetLog().lines().size();
    if (!context.daliUpload().run())
        return false;
    // A request and its reply line per run, nothing repeated.
    return context.packetLog().lines().size() - linesBefore == 2 * Runs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = std::max(1, app.arguments().value(1, QStringLiteral("9")).toInt());

    QProcess sim;
    const QString port = BenchSupport::startSerialSimulator(sim, QStringLiteral(KALMO_SIM_PATH), {QStringLiteral("--baud"), QString::number(BaudRate)});
    if (port.isEmpty()) {
        out << "kalmo-sim did not start\n";
        return 1;
    }
    AppContext context;
    BenchSupport::fillRecords(context.daliRecords());
    bool messageShown = false;
    QObject::connect(&context.writer(), &RegisterWriteService::userMessage, &app, [&](const QString &text) {
        out << "message: " << text << '\n';
        messageShown = true;
    });
    SerialLink &link = context.serialLink();
    link.choosePort(port);
    if (!link.setPortOpen(true)) {
        out << "cannot open " << port << '\n';
        return 1;
    }

    const double floorMs = double(Runs * (RequestBytes + ReplyBytes) * 10) * 1000.0 / double(BaudRate);
    out << "DALI record upload over the serial link: " << Runs << " runs of " << RunLength << " registers at "
        << BaudRate << " Bd, wire emulation on, " << port << '\n';
    out << "load average before: " << BenchSupport::loadAverage() << '\n';
    out << "wire-time floor: " << QString::number(floorMs, 'f', 2) << " ms (" << Runs << " x (" << RequestBytes
        << " + " << ReplyBytes << ") bytes at 10 bits)\n";
    upload(context); // warm-up: first open, first allocations

    QList<double> times;
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const bool clean = upload(context) && !messageShown;
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        out << "round " << round << ": measured " << QString::number(ms, 'f', 2) << " ms, ratio "
            << QString::number(ms / floorMs, 'f', 3) << (clean ? "" : "  (NOT all confirmed at once)") << '\n';
        out.flush();
        if (!clean)
            return 1;
        times.append(ms);
    }
    const double median = BenchSupport::median(times);
    out << "measured over " << rounds << " rounds: " << BenchSupport::summary(times) << '\n';
    out << "above the wire per run (median): " << QString::number((median - floorMs) * 1000.0 / Runs, 'f', 0)
        << " us\n";
    out << "load average after: " << BenchSupport::loadAverage() << '\n';
    out << "ratio (median / floor): " << QString::number(median / floorMs, 'f', 3) << "   target <= 1.05\n";
    out.flush();

    link.setPortOpen(false);
    sim.write("quit\n");
    sim.waitForFinished(3000);
    return 0;
}
