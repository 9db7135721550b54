// Recorder ingest benchmark: kalmo-sim forwards 100 000 made-up Modbus TCP polls
// as fast as it can, over loopback, to port 60001. In the same run, rounds of a
// bare QUdpSocket receiver alternate with rounds of the real recorder window
// (the program's feed listener, log and view, shown). Prints both rates, their
// ratio, what each got of the frames sent, the processor time each receiver spent
// per frame, and the recorder's event-loop latency (a 5 ms timer's lateness) at
// the 99th percentile. A rate counts from the first to the last frame handed to
// the receiver's code: for the recorder, to its log.
// A module forwards from its own hardware, so the sender gets a processor of its
// own and the receivers the others (with --shared-cores, all share them all: on
// two cores the figure then depends on where the kernel wakes each thread).
// Runs as root: it makes a private network namespace with only loopback, so
// nothing reaches the real network.
// Usage: bench-recorder-ingest [frames] [rounds] [--shared-cores]

#include "app/appcontext.h"
#include "app/programwindows.h"
#include "benchsupport.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/recorderlogview.h"
#include "netnslab.h"

// Qt
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <QUdpSocket>
#include <QVariant>
// std
#include <algorithm>
#include <ctime>
// POSIX
#include <sched.h>

#ifndef KALMO_SIM_PATH
#error "KALMO_SIM_PATH must name the kalmo-sim executable"
#endif

namespace {

struct Round
{
    qint64 received = 0;
    double seconds = 0;   // first to last datagram
    double p99LatencyMs = 0;
    double cpuSeconds = 0; // this process, every thread, while the sender ran
    double rate() const { return seconds > 0 ? received / seconds : 0; }
    double cpuMicrosPerFrame() const { return received > 0 ? cpuSeconds * 1e6 / received : 0; }
};

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// The processors this process may use; with two or more, the last one is the
// sender's and the others the receivers'.
struct Cores
{
    cpu_set_t receivers{};
    cpu_set_t sender{};
    int senderCore = -1;
    bool split = false;

    static Cores planned(bool shared)
    {
        Cores cores;
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2 || shared)
            return cores;
        cores.receivers = allowed;
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                cores.senderCore = cpu;
                break;
            }
        }
        CPU_CLR(cores.senderCore, &cores.receivers);
        CPU_ZERO(&cores.sender);
        CPU_SET(cores.senderCore, &cores.sender);
        cores.split = true;
        return cores;
    }
};
Cores cores;

// Counts arrivals: the first and last time, and how many.
struct Arrivals
{
    QElapsedTimer clock;
    qint64 first = -1;
    qint64 last = -1;
    qint64 count = 0;
    void note()
    {
        const qint64 now = clock.nsecsElapsed();
        if (first < 0)
            first = now;
        last = now;
        ++count;
    }
};

// Measures how late a 5 ms timer fires while the traffic flows.
struct LatencyProbe
{
    QTimer timer;
    QElapsedTimer since;
    QList<double> lateness;
    void start()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            lateness.append(std::max(0.0, since.nsecsElapsed() / 1e6 - 5.0));
            since.restart();
        });
        since.start();
        timer.start(5);
    }
    double p99()
    {
        if (lateness.isEmpty())
            return 0;
        std::sort(lateness.begin(), lateness.end());
        return lateness[std::min<qsizetype>(lateness.size() - 1, qsizetype(lateness.size() * 0.99))];
    }
};

// Starts the sender, waits until it has sent every frame and the receiver has
// been quiet for a while.
bool runSender(int frames, Arrivals &arrivals)
{
    QProcess sim;
    sim.setProcessChannelMode(QProcess::MergedChannels);
    if (cores.split)
        sim.setChildProcessModifier([] { sched_setaffinity(0, sizeof cores.sender, &cores.sender); });
    QByteArray output;
    QEventLoop loop;
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, &loop, [&] { output += sim.readAllStandardOutput(); });
    sim.start(QStringLiteral(KALMO_SIM_PATH),
              {QStringLiteral("lan"), QStringLiteral("--module"),
               QStringLiteral("mac=02:00:00:00:00:99 ip=10.99.0.1 stream=0,%1 feed-to=127.0.0.1").arg(frames)});
    QTimer poll;
    qint64 lastCount = -1;
    int quietTicks = 0;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!output.contains("stream done"))
            return;
        quietTicks = arrivals.count == lastCount ? quietTicks + 1 : 0;
        lastCount = arrivals.count;
        if (quietTicks >= 5)
            loop.quit();
    });
    poll.start(50);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    sim.write("quit\n");
    if (!sim.waitForFinished(3000))
        sim.kill();
    return output.contains("stream done");
}

Round bareRound(int frames)
{
    QUdpSocket socket;
    socket.bind(QHostAddress::AnyIPv4, UdpEndpoint::FeedPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(UdpEndpoint::ReceiveBufferBytes));
    Arrivals arrivals;
    arrivals.clock.start();
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            if (datagram.isValid())
                arrivals.note();
        }
    });
    LatencyProbe probe;
    probe.start();
    const double cpuBefore = processCpuSeconds();
    runSender(frames, arrivals);
    const double cpu = processCpuSeconds() - cpuBefore;
    return {arrivals.count, (arrivals.last - arrivals.first) / 1e9, probe.p99(), cpu};
}

Round recorderRound(int frames, qint64 &lines)
{
    ProgramWindows windows;
    PacketRecorderWindow &recorder = windows.recorder();
    recorder.show();
    Arrivals arrivals;
    arrivals.clock.start();
    QObject::connect(&windows.context().lan().endpoints().feedListener(), &UdpEndpoint::datagramReceived,
                     [&] { arrivals.note(); });
    LatencyProbe probe;
    probe.start();
    const double cpuBefore = processCpuSeconds();
    runSender(frames, arrivals);
    const double cpu = processCpuSeconds() - cpuBefore;
    lines = windows.context().recorderLog().lineCount();
    // Every line is there to read, and the view shows them all.
    const QString last = windows.context().recorderLog().line(lines - 1);
    if (recorder.logView()->shownLines() != lines || last.isEmpty())
        lines = -1;
    return {arrivals.count, (arrivals.last - arrivals.first) / 1e9, probe.p99(), cpu};
}

} // namespace

int main(int argc, char *argv[])
{
    bool shared = false;
    for (int i = 1; i < argc; ++i)
        shared = shared || qstrcmp(argv[i], "--shared-cores") == 0;
    // Before any thread starts: every thread of this process inherits it.
    cores = Cores::planned(shared);
    if (cores.split)
        sched_setaffinity(0, sizeof cores.receivers, &cores.receivers);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList numbers = app.arguments().mid(1);
    numbers.removeAll(QStringLiteral("--shared-cores"));
    const int frames = std::max(1000, numbers.value(0, QStringLiteral("100000")).toInt());
    const int rounds = std::max(1, numbers.value(1, QStringLiteral("3")).toInt());

    NetnsLab lab(1, NetnsLab::Isolated);
    if (!lab.isUp()) {
        out << "bench-recorder-ingest: no namespace lab (run as root): " << lab.error() << Qt::endl;
        return 1;
    }
    out << "Recorder ingest: " << frames << " forwarded frames as fast as kalmo-sim sends them over loopback, "
        << rounds << " rounds each (load " << BenchSupport::loadAverage() << ")" << Qt::endl;
    if (cores.split)
        out << "  the sender on processor " << cores.senderCore << ", the receivers on the other "
            << CPU_COUNT(&cores.receivers) << Qt::endl;
    else
        out << "  the sender and the receivers share every processor" << Qt::endl;

    QList<double> bareRates, recorderRates, ratios, latencies, bareCpu, recorderCpu;
    bool lost = false, complete = true;
    for (int round = 1; round <= rounds; ++round) {
        const Round bare = bareRound(frames);
        qint64 lines = 0;
        const Round recorder = recorderRound(frames, lines);
        bareRates.append(bare.rate());
        recorderRates.append(recorder.rate());
        // Rounds run in pairs, so each ratio compares two runs under the same load
        // from the rest of the machine.
        ratios.append(bare.rate() > 0 ? recorder.rate() / bare.rate() : 0);
        latencies.append(recorder.p99LatencyMs);
        bareCpu.append(bare.cpuMicrosPerFrame());
        recorderCpu.append(recorder.cpuMicrosPerFrame());
        lost = lost || recorder.received < bare.received;
        complete = complete && lines == recorder.received;
        out << QStringLiteral("  round %1: bare %2 frames in %3 s (%4/s), recorder %5 frames in %6 s (%7/s), "
                              "%8 lines, event loop p99 %9 ms; processor time per frame: bare %10 us, recorder %11 us")
                   .arg(round)
                   .arg(bare.received)
                   .arg(bare.seconds, 0, 'f', 3)
                   .arg(bare.rate(), 0, 'f', 0)
                   .arg(recorder.received)
                   .arg(recorder.seconds, 0, 'f', 3)
                   .arg(recorder.rate(), 0, 'f', 0)
                   .arg(lines)
                   .arg(recorder.p99LatencyMs, 0, 'f', 1)
                   .arg(bare.cpuMicrosPerFrame(), 0, 'f', 2)
                   .arg(recorder.cpuMicrosPerFrame(), 0, 'f', 2)
            << Qt::endl;
    }
    const double bare = BenchSupport::median(bareRates);
    const double recorder = BenchSupport::median(recorderRates);
    const double ratio = BenchSupport::median(ratios);
    const double latency = BenchSupport::median(latencies);
    out << QStringLiteral("bare QUdpSocket: %1 frames/s (median)\nrecorder window: %2 frames/s (median)\n"
                          "ratio recorder/bare: %3 (median of the rounds' ratios; target at least 0.80)\n"
                          "recorder event loop p99: %4 ms (target under 50)\n"
                          "processor time per frame: bare %7 us, recorder %8 us (medians)\n"
                          "datagrams the bare receiver got and the recorder lost: %5\n"
                          "every datagram received became a line: %6")
               .arg(bare, 0, 'f', 0)
               .arg(recorder, 0, 'f', 0)
               .arg(ratio, 0, 'f', 2)
               .arg(latency, 0, 'f', 1)
               .arg(lost ? QStringLiteral("some") : QStringLiteral("none"))
               .arg(complete ? QStringLiteral("yes") : QStringLiteral("no"))
               .arg(BenchSupport::median(bareCpu), 0, 'f', 2)
               .arg(BenchSupport::median(recorderCpu), 0, 'f', 2)
        << Qt::endl;
    return ratio >= 0.8 && latency < 50 && !lost && complete ? 0 : 2;
}
