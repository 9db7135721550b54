// The DALI upload path (UploadDaliRecords over the register write service) against
// a serial line simulated in time: each request is confirmed when its bytes and
// the 8-byte reply would have crossed the wire at 115200 Bd, 10 bits a byte.
// Prints the upload's time against that wire-time floor. The serial port itself
// is left out; this measures what the upload path adds to the line.
// Usage: kalmo-bench-daliupload [uploads]

#include "app/packetlog.h"
#include "app/programstate.h"
#include "config/registerimage.h"
#include "dali/dalirecordtable.h"
#include "dali/daliupload.h"
#include "link/devicelink.h"
#include "link/registerwriteservice.h"

// Qt
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr double BitsPerByte = 10.0;
constexpr double Baud = 115200.0;
constexpr int ReplyBytes = 8;

double wireUs(qsizetype bytes)
{
    return bytes * BitsPerByte / Baud * 1e6;
}

// Answers each RTU request once the request and the reply would have been sent.
class TimedSerialLine : public DeviceLink
{
public:
    explicit TimedSerialLine(RegisterWriteService &writer)
        : m_writer(writer)
    {
    }

    double floorUs = 0;     // the line's own time
    double scheduledUs = 0; // what the timers were set to, whole milliseconds
    QList<int> delaysMs;
    int frames = 0;

    bool isLinkOpen() const override { return true; }
    void sendFrame(const QByteArray &frame) override
    {
        ++frames;
        const double us = wireUs(frame.size() + ReplyBytes);
        floorUs += us;
        auto word = [&](int at) { return quint16((uchar(frame[at]) << 8) | uchar(frame[at + 1])); };
        const PendingRequest reply{quint16(uchar(frame[0])), quint16(uchar(frame[1])), word(2), word(4)};
        // Precise timers have millisecond steps: round the line time up.
        const int ms = int(us / 1000.0 + 0.999);
        scheduledUs += ms * 1000.0;
        delaysMs << ms;
        QTimer::singleShot(ms, Qt::PreciseTimer, &m_writer,
                           [this, reply] { m_writer.ConfirmIfMatches(reply); });
    }

private:
    RegisterWriteService &m_writer;
};

// The same timers chained with nothing between them: how late the event loop
// itself delivers them on this machine, measured in the same run.
double bareTimerChainUs(const QList<int> &delaysMs)
{
    QElapsedTimer timer;
    timer.start();
    for (int ms : delaysMs) {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return timer.nsecsElapsed() / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int uploads = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 5;

    PacketLog log;
    RegisterWriteService writer(log);
    ProgramState state;
    DaliRecordTable records;
    RegisterImage image;
    TimedSerialLine line(writer);
    writer.setSerialLink(&line);
    bool ok = true;
    QObject::connect(&writer, &RegisterWriteService::userMessage, [&ok](const QString &) { ok = false; });

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < uploads; ++i)
        ok &= UploadDaliRecords(records, image, writer, state);
    const double elapsedUs = timer.nsecsElapsed() / 1000.0;
    const double bareUs = bareTimerChainUs(line.delaysMs);

    QTextStream out(stdout);
    out << uploads << " uploads, " << line.frames << " runs of 50 registers\n";
    out << QStringLiteral("upload %1 ms each, wire-time floor %2 ms, ratio %3\n")
               .arg(elapsedUs / uploads / 1000, 0, 'f', 1)
               .arg(line.floorUs / uploads / 1000, 0, 'f', 1)
               .arg(elapsedUs / line.floorUs, 0, 'f', 3);
    out << QStringLiteral("against the timers as set (whole ms): ratio %1; bare chain of the same timers: "
                          "ratio %2; the upload path itself: ratio %3\n")
               .arg(elapsedUs / line.scheduledUs, 0, 'f', 3)
               .arg(bareUs / line.scheduledUs, 0, 'f', 3)
               .arg(elapsedUs / bareUs, 0, 'f', 3);
    out << (ok && line.frames == 20 * uploads ? "every run confirmed\n" : "FAILED: a run went unconfirmed\n");
    return ok ? 0 : 1;
}
