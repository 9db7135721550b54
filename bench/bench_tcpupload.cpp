// Modbus TCP upload benchmark: the DALI record upload (DaliUploadJob: 20 runs of
// 50 registers) from the program's write service over its Modbus TCP connection
// to a module of kalmo-sim lan, inside a private network namespace lab; beside it,
// in the same run, a bare QTcpSocket client sends the very same 20 requests to the
// same module and waits for each response. Prints both medians and their ratio.
// Runs as root (it makes the namespaces) and never touches the real network.
// Usage: bench-tcp-upload [rounds]

#include "app/appcontext.h"
#include "benchsupport.h"
#include "netnslab.h"

// Qt
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

namespace {

const QString ModuleAddress = QStringLiteral("10.77.0.31");
constexpr int ResponseBytes = 12;

// Waits for the connection with events flowing, as the window would.
bool connectLink(TcpLink &link)
{
    QEventLoop loop;
    QObject::connect(&link, &TcpLink::stateChanged, &loop, [&loop](TcpLinkState state) {
        if (state != TcpLinkState::Connecting)
            loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    link.connectTo(ModuleAddress, QStringLiteral("bench"));
    loop.exec();
    return link.state() == TcpLinkState::Connected;
}

// The bare client: one request, then its response, 20 times.
bool sendBare(QTcpSocket &socket, const QList<QByteArray> &frames)
{
    for (const QByteArray &frame : frames) {
        socket.write(frame);
        while (socket.bytesAvailable() < ResponseBytes) {
            if (!socket.waitForReadyRead(2000))
                return false;
        }
        socket.read(ResponseBytes);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = std::max(1, app.arguments().value(1, QStringLiteral("31")).toInt());

    NetnsLab lab(1);
    if (!lab.isUp()) {
        out << "no namespace lab: " << lab.error() << " (run as root)\n";
        return 1;
    }
    if (!lab.addAddress(lab.moduleNamespace(1), ModuleAddress)) {
        out << "cannot give the module its address\n";
        return 1;
    }
    QProcess *sim = lab.start(lab.moduleNamespace(1), QStringLiteral(KALMO_SIM_PATH),
                              {QStringLiteral("lan"), QStringLiteral("--module"),
                               QStringLiteral("mac=02:00:00:00:00:31 ip=%1").arg(ModuleAddress)});
    if (!lab.waitForOutput(sim, QStringLiteral("lan: ready"))) {
        out << "kalmo-sim lan did not start\n";
        return 1;
    }

    AppContext context;
    BenchSupport::fillRecords(context.daliRecords());
    bool messageShown = false;
    QObject::connect(&context.writer(), &RegisterWriteService::userMessage, &app, [&](const QString &text) {
        out << "message: " << text << '\n';
        messageShown = true;
    });
    if (!connectLink(context.tcpLink())) {
        out << "cannot connect to " << ModuleAddress << ":503\n";
        return 1;
    }

    // Warm-up, which also gives the bare client the program's own 20 requests.
    QList<QByteArray> frames;
    const QMetaObject::Connection capture = QObject::connect(
        &context.writer(), &RegisterWriteService::requestSent, &app, [&frames](const QByteArray &frame) { frames << frame; });
    if (!context.daliUpload().run() || frames.size() != DaliUploadJob::Runs) {
        out << "warm-up upload failed\n";
        return 1;
    }
    QObject::disconnect(capture);

    QTcpSocket bare;
    bare.connectToHost(ModuleAddress, TcpLink::ModbusPort);
    if (!bare.waitForConnected(3000) || !sendBare(bare, frames)) {
        out << "the bare client cannot reach the module\n";
        return 1;
    }

    out << "DALI record upload over Modbus TCP: " << DaliUploadJob::Runs << " runs of " << DaliUploadJob::RunLength
        << " registers to kalmo-sim lan at " << ModuleAddress << ":503 (namespace lab)\n";
    out << "load average before: " << BenchSupport::loadAverage() << '\n';
    QList<double> program;
    QList<double> baseline;
    // Alternating rounds: whatever else the machine does weighs on both alike.
    for (int round = 1; round <= rounds; ++round) {
        const qsizetype linesBefore = context.packetLog().lines().size();
        QElapsedTimer clock;
        clock.start();
        const bool ok = context.daliUpload().run();
        program << double(clock.nsecsElapsed()) / 1e6;
        // A request and its response line per run, nothing repeated.
        if (!ok || messageShown || context.packetLog().lines().size() - linesBefore != 2 * DaliUploadJob::Runs) {
            out << "round " << round << ": the upload was NOT confirmed run by run\n";
            return 1;
        }
        clock.restart();
        if (!sendBare(bare, frames)) {
            out << "round " << round << ": the bare client got no response\n";
            return 1;
        }
        baseline << double(clock.nsecsElapsed()) / 1e6;
    }

    const double programMedian = BenchSupport::median(program);
    const double baselineMedian = BenchSupport::median(baseline);
    out << "program upload: " << BenchSupport::summary(program) << '\n';
    out << "bare QTcpSocket, same 20 requests: " << BenchSupport::summary(baseline) << '\n';
    out << "load average after: " << BenchSupport::loadAverage() << '\n';
    out << "whole upload (median): " << QString::number(programMedian, 'f', 2) << " ms   target < 50 ms\n";
    out << "ratio (program / bare, medians): " << QString::number(programMedian / baselineMedian, 'f', 3)
        << "   target <= 1.3\n";
    out.flush();
    context.tcpLink().closeLater();
    return 0;
}
