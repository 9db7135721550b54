// Serial read benchmark: reading a device's whole configuration (every register
// the program knows: the panel map, the blind outputs, the DALI table) with
// function 3 through the serial link to kalmo-sim at 115200 Bd with wire
// emulation on. Prints the time, the wire-time floor (every request and reply
// byte at 10 bits) and their ratio; then changes one DALI record in the program
// and reports how many runs "only the differences" needs for it.
// Usage: bench-serial-read [rounds]

#include "app/appcontext.h"
#include "app/devicecomparison.h"
#include "app/devicereadjob.h"
#include "benchsupport.h"

// Qt
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

namespace {
constexpr qint64 BaudRate = 115200;
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = std::max(1, app.arguments().value(1, QStringLiteral("9")).toInt());

    QProcess sim;
    const QString port = BenchSupport::startSerialSimulator(sim, QStringLiteral(KALMO_SIM_PATH),
                                                            {QStringLiteral("--baud"), QString::number(BaudRate)});
    if (port.isEmpty()) {
        out << "kalmo-sim did not start\n";
        return 1;
    }
    AppContext context;
    SerialLink &link = context.serialLink();
    link.choosePort(port);
    if (!link.setPortOpen(true)) {
        out << "cannot open " << port << '\n';
        return 1;
    }
    // The device holds a table: upload one first.
    BenchSupport::fillRecords(context.daliRecords());
    if (!context.daliUpload().run()) {
        out << "the upload before the read failed\n";
        return 1;
    }

    const QList<int> known = RegisterRuns::knownRegisters();
    const QList<RegisterRun> runs = RegisterRuns::group(known, 8, DeviceReadJob::MaxRun);
    qint64 wireBytes = 0;
    int registers = 0;
    for (const RegisterRun &run : runs) {
        wireBytes += 8 + 5 + 2 * run.count;
        registers += run.count;
    }
    const double floorMs = double(wireBytes * 10) * 1000.0 / double(BaudRate);
    out << "reading the whole configuration over the serial link: " << runs.size() << " reads, " << registers
        << " registers at " << BaudRate << " Bd, wire emulation on, " << port << '\n';
    out << "load average before: " << BenchSupport::loadAverage() << '\n';
    out << "wire-time floor: " << QString::number(floorMs, 'f', 2) << " ms (" << wireBytes << " bytes at 10 bits)\n";

    DeviceReadJob &job = context.deviceRead();
    QList<double> times;
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const DeviceReadJob::Result result = job.run(known);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (result != DeviceReadJob::Result::Done || job.values().size() != registers) {
            out << "round " << round << ": the read did not complete (" << job.failure() << ")\n";
            return 1;
        }
        out << "round " << round << ": " << QString::number(ms, 'f', 2) << " ms, ratio "
            << QString::number(ms / floorMs, 'f', 3) << '\n';
        out.flush();
        times << ms;
    }
    const double median = BenchSupport::median(times);
    out << "measured over " << rounds << " rounds: " << BenchSupport::summary(times) << '\n';
    out << "load average after: " << BenchSupport::loadAverage() << '\n';
    out << "ratio (median / floor): " << QString::number(median / floorMs, 'f', 3) << "   target <= 1.10\n";

    // One record changed in the program: what does "only the differences" send?
    RegisterImage &image = context.registerImage();
    for (auto it = job.values().constBegin(); it != job.values().constEnd(); ++it)
        image.set(it.key(), it.value());
    for (int word = 1; word < DaliRecord::Words; ++word)
        image.set(DaliRecordTable::registerOf(57, word), quint16(1000 + word));
    const QList<int> held = DeviceComparison::heldRegisters(image);
    if (job.run(held) != DeviceReadJob::Result::Done) {
        out << "the comparison read failed\n";
        return 1;
    }
    const QList<RegisterDifference> differences = DeviceComparison::compare(image, held, job.values());
    const QList<WriteRun> writeRuns = DeviceComparison::writeRuns(differences, job.values());
    out << "one DALI record changed: " << differences.size() << " registers differ, sent in " << writeRuns.size()
        << " run(s)   target <= 2\n";
    out.flush();
    link.setPortOpen(false);
    sim.write("quit\n");
    sim.waitForFinished(3000);
    return 0;
}
