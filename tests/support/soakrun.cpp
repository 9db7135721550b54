/*
 * Runs a randomized soak test of the program's AppContext against two simulators: a serial one and
 * a LAN one inside a network-namespace lab. setUp must succeed before run, which takes seeded
 * random steps (writes, reads, text sends, uploads, verifies, link switches, injected faults,
 * pauses) until the step or time limit or the first violation. The program's signals (requests
 * made, sent, logged and finished, outcomes, messages) and the simulators' RX/TX logs fill shared
 * bookkeeping: per-request records, per-device counts of frames sent, received and answered, and
 * per-register possible and exact values. Every SettleEvery steps and at the end, settle waits for
 * the program to go quiet and checks all of this, plus both devices' memory dumps, against each
 * other. fail keeps only the first violation, which ends the loop.
 */
#include "soakrun.h"

#include "linkmessages.h"

#include "app/appcontext.h"
#include "link/modbusframes.h"

#include "kalmosimprocess.h"
#include "netnslab.h"

// Qt
#include <QFile>
#include <QProcess>
#include <QTest>
// std
#include <random>
#include <utility>

namespace {

const QString ModuleMac = QStringLiteral("02:00:00:00:00:90");
const QString ModuleIp = QStringLiteral("10.77.0.90");
// A settle point comes after every 200th step.
constexpr int SettleEvery = 200;
// The longest heartbeat gap allowed; checkAfterStep compares it after each step.
constexpr qint64 StallLimitMs = 200;

// CRC-16 with initial value 0xFFFF and reflected polynomial 0xA001, worked out bit by bit.
quint16 crcOf(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// The CRC goes after the frame low byte first, the order RTU frames carry it in.
QByteArray withCrc(QByteArray frame)
{
    const quint16 crc = crcOf(frame);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

// Big-endian 16-bit word starting at byte at.
quint16 wordAt(const QByteArray &bytes, qsizetype at)
{
    return quint16(uchar(bytes[at]) << 8 | uchar(bytes[at + 1]));
}

// Whether reply is the device's own answer to the RTU request: the echo of a
// function 6, address and quantity of a function 16, the words of a function 3.
// A stray byte behind it does not make it another answer.
bool answersRtuExactly(const QByteArray &request, const QByteArray &reply)
{
    // Eight bytes is the shortest request checked here: unit, function, four bytes of address and
    // value or quantity, and the CRC.
    if (request.size() < 8)
        return false;
    switch (uchar(request[1])) {
    case 6: return reply == request;
    // A function 16 reply is the request's first six bytes (unit, function, address, quantity)
    // with a new CRC.
    case 16: return reply == withCrc(request.first(6));
    case 3: {
        // Function 3 needs unit 1, function 3, byte count 2 × count, a size of 5 + 2 × count and a
        // valid CRC; the data words are not checked. For example, count 2 expects 9 bytes with
        // byte count 4.
        const int count = wordAt(request, 4);
        return reply.size() == 5 + 2 * count && reply.startsWith(QByteArray::fromHex("0103") + char(2 * count))
               && reply == withCrc(reply.chopped(2));
    }
    default: return false;
    }
}

// Whether reply is the device's own answer to the RTU request: the echo of a
// function 6, address and quantity of a function 16, the words of a function 3.
// A stray byte behind it does not make it another answer.
bool answersRtu(const QByteArray &request, const QByteArray &reply)
{
    // If the reply ends in a zero byte, it is tested again without that byte, so one stray zero
    // after an exact answer still counts.
    return answersRtuExactly(request, reply) || (reply.endsWith('\0') && answersRtuExactly(request, reply.chopped(1)));
}

bool answersTcp(const QByteArray &request, const QByteArray &reply)
{
    // A TCP request must have at least the 7-byte header, function and four bytes. The reply must
    // repeat the transaction and protocol identifiers (its first four bytes).
    if (request.size() < 12 || reply.size() < 9 || !reply.startsWith(request.first(4)))
        return false;
    switch (uchar(request[7])) {
    case 6: return reply == request;
    // Function 16 expects length field 6, followed by the request's unit, function, address and
    // quantity (bytes 6 to 11).
    case 16: return reply == request.first(4) + QByteArray::fromHex("0006") + request.mid(6, 6);
    case 3: {
        // The length field must be 3 + 2 × count (unit, function, byte count, data), with unit 1,
        // function 3 and a matching byte count; for count 2 that means 13 bytes and length 7. The
        // data is not compared.
        const int count = wordAt(request, 10);
        return reply.size() == 9 + 2 * count && wordAt(reply, 4) == 3 + 2 * count && reply.mid(6, 3) == QByteArray::fromHex("0103") + char(2 * count);
    }
    default: return false;
    }
}

// A read covers readCount registers and a write one register per word, all starting at
// firstRegister.
QList<int> registersOf(const ModbusRequest &request)
{
    QList<int> registers;
    const int count = request.isRead() ? request.readCount : int(request.words.size());
    for (int k = 0; k < count; ++k)
        registers << request.firstRegister() + k;
    return registers;
}

QString describe(const ModbusRequest &request)
{
    return QStringLiteral("function %1 at %2 (%3 words)")
        .arg(request.function)
        .arg(request.firstRegister())
        .arg(request.isRead() ? request.readCount : request.words.size());
}

// How long the calling thread has waited for a processor so far (Linux schedstat).
qint64 runQueueWaitMs()
{
    // The second field of schedstat is the run-queue wait in nanoseconds, turned into milliseconds
    // here. An unreadable file or short content gives 0, so no wait is subtracted.
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.size() >= 2 ? fields[1].trimmed().toLongLong() / 1'000'000 : 0;
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    // ok is false when the variable is unset or not an integer; in both cases fallback is used.
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

// A copy of these settings in which each KALMO_SOAK_* variable that is set replaces its field. The
// seed is parsed as a 64-bit unsigned number and is kept unchanged if parsing fails.
SoakSettings SoakSettings::withEnvironment() const
{
    SoakSettings settings = *this;
    bool ok = false;
    const quint64 seedValue = qEnvironmentVariable("KALMO_SOAK_SEED").toULongLong(&ok);
    if (ok)
        settings.seed = seedValue;
    settings.steps = environmentNumber("KALMO_SOAK_STEPS", steps);
    settings.seconds = environmentNumber("KALMO_SOAK_SECONDS", seconds);
    settings.timeoutMs = environmentNumber("KALMO_SOAK_TIMEOUT_MS", timeoutMs);
    return settings;
}

QString SoakFigures::summary() const
{
    // Elapsed time is shown in seconds with one decimal; the four request outcomes come from
    // requestFinished.
    return QStringLiteral("steps %1, %2 s, faults switched %3, settle points %4, uploads %5; requests %6: "
                          "confirmed %7, sent without waiting %8, unconfirmed %9, refused as not sent %10; "
                          "longest event-loop stall %11 ms")
        .arg(steps)
        .arg(double(elapsedMs) / 1000.0, 0, 'f', 1)
        .arg(faultsSwitched)
        .arg(settles)
        .arg(uploads)
        .arg(requests)
        .arg(confirmed)
        .arg(sentUnconfirmed)
        .arg(failed)
        .arg(notSent)
        .arg(longestStallMs);
}

SoakRun::SoakRun(const SoakSettings &settings)
    : m_settings(settings)
{
    // Both 32-bit halves of the 64-bit seed feed the generator, so the same seed repeats the same
    // sequence of steps.
    std::seed_seq sequence{quint32(settings.seed), quint32(settings.seed >> 32)};
    m_random.seed(sequence);
    // The heartbeat ticks every 10 ms; a late tick measures how long the event loop did not run.
    m_heartbeat.setInterval(10);
    connect(&m_heartbeat, &QTimer::timeout, this, [this] {
        // Time the thread stood in the run queue behind other processes is the
        // machine's load, not a stall of this program's loop.
        const qint64 queued = runQueueWaitMs();
        // For example, 40 ms since the last beat, of which 25 ms were spent waiting for a
        // processor, counts as a 15 ms gap. The 10 ms interval is included in the gap.
        const qint64 gap = m_sinceBeat.restart() - (queued - m_queuedAtBeat);
        m_queuedAtBeat = queued;
        // Gaps are recorded only between run's start and end, so setUp and settle-free teardown do
        // not count.
        if (m_watchingStalls)
            m_figures.longestStallMs = std::max(m_figures.longestStallMs, gap);
    });
}

SoakRun::~SoakRun()
{
    // The heartbeat stops first, then the serial link closes and the context goes before the
    // simulators it talks to, with the lab destroyed last.
    m_heartbeat.stop();
    if (m_context) {
        m_context->serialLink().close();
        m_context.reset();
    }
    m_serialSim.reset();
    m_lab.reset();
}

bool SoakRun::setUp()
{
    m_lab = std::make_unique<NetnsLab>(1);
    if (!m_lab->isUp()) {
        // Any set-up failure leaves its reason in m_error and returns false, and run must not be
        // called after it.
        m_error = QStringLiteral("no namespace lab: ") + m_lab->error();
        return false;
    }
    if (!m_lab->addAddress(m_lab->moduleNamespace(1), ModuleIp)) {
        m_error = QStringLiteral("cannot give the module its address");
        return false;
    }
    // The LAN simulator runs in the module's namespace with this module's MAC and IP, and set-up
    // waits for its "lan: ready" line.
    m_lanSim = m_lab->start(m_lab->moduleNamespace(1), QStringLiteral(KALMO_SIM_PATH),
                            {QStringLiteral("lan"), QStringLiteral("--module"),
                             QStringLiteral("mac=%1 ip=%2").arg(ModuleMac, ModuleIp)});
    if (!m_lab->waitForOutput(m_lanSim, QStringLiteral("lan: ready"))) {
        m_error = QStringLiteral("kalmo-sim lan did not start: ") + m_lab->output(m_lanSim);
        return false;
    }
    // m_lanOutput starts with what the lab had already collected and then grows with each chunk of
    // the process's output; lanCommand, memoryOf and readDeviceLogs all read it by offset.
    m_lanOutput = m_lab->output(m_lanSim).toUtf8();
    connect(m_lanSim, &QProcess::readyReadStandardOutput, this,
            [this] { m_lanOutput += m_lanSim->readAllStandardOutput(); });

    m_serialSim = std::make_unique<KalmoSimProcess>();
    if (!m_serialSim->startSerial({QStringLiteral("--no-wire")})) {
        m_error = QStringLiteral("kalmo-sim serial did not start: ") + m_serialSim->output();
        return false;
    }

    m_context = std::make_unique<AppContext>();
    RegisterWriteService &writer = m_context->writer();
    // The service's time-out, retry count and late-reply window come from the settings, so
    // KALMO_SOAK_TIMEOUT_MS also scales the pauses and delay faults below.
    writer.setConfirmationTimeout(m_settings.timeoutMs);
    // A reply is told apart from a later request's for this long after it was
    // due: the simulators and this run share a busy computer, which can hold a
    // reply back far longer than the short time-out.
    writer.setLateReplyWindow(m_settings.lateReplyWindowMs);
    writer.setAttempts(m_settings.attempts);
    writer.setLampTime(20);
    // The program reaches the serial simulator through the port name the simulator reports.
    m_context->serialLink().port().setPortName(m_serialSim->port());
    connect(&writer, &RegisterWriteService::requestMade, this, &SoakRun::requestMade);
    connect(&writer, &RegisterWriteService::requestSent, this, &SoakRun::requestSent);
    connect(&writer, &RegisterWriteService::requestFinished, this, &SoakRun::requestFinished);
    connect(&writer, &RegisterWriteService::userMessage, this, &SoakRun::messageShown);
    // The links log what they received through their own signals, the service what it sent.
    connect(&writer, &RegisterWriteService::traffic, this, &SoakRun::trafficSeen);
    connect(&m_context->serialLink(), &SerialLink::traffic, this, &SoakRun::trafficSeen);
    connect(&m_context->tcpLink(), &TcpLink::traffic, this, &SoakRun::trafficSeen);
    // DIAGNOZA lines are counted and must match m_failedWaiting at each settle point. A BŁĄD TX
    // line is a violation at once.
    connect(&m_context->packetLog(), &PacketLog::lineAppended, this, [this](const QString &line) {
        if (line.startsWith(QStringLiteral("DIAGNOZA ")))
            ++m_diagnosisLines;
        if (line.startsWith(QStringLiteral("BŁĄD TX")))
            fail(QStringLiteral("bytes of a sent request were thrown away: ") + line);
    });

    DaliUploadJob &upload = m_context->daliUpload();
    // The label is used by the next requestMade, which also adds the request's id to m_uploadRuns.
    connect(&upload, &DaliUploadJob::progress, this,
            [this](int run) { m_nextMadeBy = QStringLiteral("upload run %1").arg(run); });
    connect(&upload, &DaliUploadJob::finished, this, [this](bool ok) {
        // The job hears of its last run before the service reports it finished:
        // the runs are compared once both have spoken.
        const QList<RequestId> runs = std::exchange(m_uploadRuns, {});
        // The failed run number is read before the job can start again, and the runs are handed
        // over by copy, since m_uploadRuns is emptied by std::exchange.
        const int failedRun = m_context->daliUpload().failedRun();
        QMetaObject::invokeMethod(this, [this, runs, ok, failedRun] { checkUpload(runs, ok, failedRun); },
                                  Qt::QueuedConnection);
    });
    // Verify runs only label their requests; they are checked like any other read.
    connect(&m_context->deviceRead(), &DeviceReadJob::progress, this,
            [this](int run) { m_nextMadeBy = QStringLiteral("verify run %1").arg(run); });
    return true;
}

SoakFigures SoakRun::run()
{
    QElapsedTimer clock;
    clock.start();
    // The beat clock and the run-queue baseline are set before the first tick, so the first gap
    // measures only this run.
    m_sinceBeat.start();
    m_queuedAtBeat = runQueueWaitMs();
    m_heartbeat.start();
    // Every run starts with the serial port open and TCP closed.
    m_context->serialLink().setPortOpen(true);
    m_watchingStalls = true;
    while (m_step < m_settings.steps && m_figures.violation.isEmpty()) {
        // A seconds value of 0 or less means no time limit; for example, 60 stops the loop once
        // more than 60000 ms have passed.
        if (m_settings.seconds > 0 && clock.elapsed() > qint64(m_settings.seconds) * 1000)
            break;
        ++m_step;
        step();
        checkAfterStep();
        // A periodic settle is skipped once a violation exists, and so is the final one below.
        if (m_step % SettleEvery == 0 && m_figures.violation.isEmpty())
            settle();
    }
    if (m_figures.violation.isEmpty())
        settle();
    m_watchingStalls = false;
    m_heartbeat.stop();
    m_figures.steps = m_step;
    m_figures.elapsedMs = clock.elapsed();
    // Requests erased in settle are counted back through m_forgotten.
    m_figures.requests = int(m_requests.size()) + m_forgotten;
    return m_figures;
}

// ---------------------------------------------------------------- steps

void SoakRun::step()
{
    // Each step picks one action from 0 to 99. The shares are 14 single writes, 12 runs, 7 text
    // sends without confirmation, 4 with it, 3 uploads, 7 reads, 2 verifies, 1 verify stop, 4 port
    // toggles, 2 link switches, 4 TCP drops, 10 faults, 2 resets, 14 long pauses and 14 short
    // pauses of 0 to 4 ms.
    const int pick = int(m_random.bounded(100));
    if (pick < 14)
        writeSingle();
    else if (pick < 26)
        writeRun();
    else if (pick < 33)
        sendText(true);
    else if (pick < 37)
        sendText(false);
    else if (pick < 40)
        startUpload();
    else if (pick < 47)
        readBack();
    else if (pick < 49)
        startVerify();
    else if (pick < 50)
        m_context->deviceRead().stop();
    else if (pick < 54)
        toggleSerialPort();
    else if (pick < 56)
        switchLink();
    else if (pick < 60)
        tcpDropOrReconnect();
    else if (pick < 70)
        switchFault();
    else if (pick < 72)
        resetDevice();
    else if (pick < 86)
        pause(int(m_random.bounded(m_settings.timeoutMs * 2))); // long enough for late replies
    else
        pause(int(m_random.bounded(5)));
    // Whatever came in meanwhile is handled before the next step.
    pause(int(m_random.bounded(3)));
}

quint16 SoakRun::randomRegister()
{
    // Panel settings, the relay outputs and a few DALI words: places the pages,
    // the upload and the reads share.
    switch (m_random.bounded(3)) {
    // Registers 40100 to 40139, 42001 to 42010 or 43000 to 43999, each range picked with equal
    // chance.
    case 0: return quint16(40100 + m_random.bounded(40));
    case 1: return quint16(42001 + m_random.bounded(10));
    default: return quint16(43000 + m_random.bounded(1000));
    }
}

void SoakRun::writeSingle()
{
    const quint16 reg = randomRegister();
    const quint16 value = quint16(m_random.bounded(65536));
    m_nextMadeBy = QStringLiteral("single write");
    // The callback takes its id from m_lastFinished, so it relies on requestFinished having
    // reported this request just before; outcomeReported fails otherwise.
    m_context->writer().submit(ModbusRequest::single(reg, value),
                               [this](const RequestOutcome &outcome) { outcomeReported(m_lastFinished, outcome); });
}

void SoakRun::writeRun()
{
    const quint16 first = randomRegister();
    // Between 2 and 21 words.
    const int count = 2 + int(m_random.bounded(20));
    QList<quint16> words;
    for (int k = 0; k < count; ++k)
        words << quint16(m_random.bounded(65536));
    m_nextMadeBy = QStringLiteral("run");
    m_context->writer().submit(ModbusRequest::run(first, words, true),
                               [this](const RequestOutcome &outcome) { outcomeReported(m_lastFinished, outcome); });
}

void SoakRun::sendText(bool skipConfirmation)
{
    // Two lines of ten characters, as the text pages send them.
    RegisterWriteService &writer = m_context->writer();
    // The text starts at 40210, 40230 or 40250. Buffer words 1 to 20 are each zero with chance
    // 1/4, otherwise a printable code from 0x20 to 0x7E.
    const quint16 first = quint16(40210 + 20 * m_random.bounded(3));
    for (int k = 1; k <= 20; ++k)
        writer.WriteBuffer(k) = m_random.bounded(4) == 0 ? 0 : quint16(0x20 + m_random.bounded(95));
    m_nextMadeBy = skipConfirmation ? QStringLiteral("text, not waiting") : QStringLiteral("text");
    // The call's own request is the first it makes: jobs add theirs only while it waits.
    const RequestId id = m_lastMade + 1;
    bool result = false;
    if (skipConfirmation) {
        // The skip applies only for the lifetime of this scope, so later requests wait for
        // confirmation again.
        SkipConfirmationScope skip(writer);
        result = writer.WriteRegisters(first, 20);
    } else {
        result = writer.WriteRegisters(first, 20);
    }
    const auto made = m_requests.find(id);
    // The label check catches a job's request having taken the predicted id.
    if (made == m_requests.end() || !made->second.madeBy.startsWith(QStringLiteral("text")))
        return fail(QStringLiteral("a text send made no request of its own"));
    const Request &text = made->second;
    if (skipConfirmation) {
        // Refused at once: it must not have gone out, nor be reported done.
        if (!result && (text.finishedOk != false || !text.sentTo.isEmpty()))
            fail(QStringLiteral("a text send said not sent, yet request %1 went out or was reported done").arg(id));
        return;
    }
    // A send that waits must return only after its request finished, with the same result.
    if (!text.finishedOk || *text.finishedOk != result)
        fail(QStringLiteral("a text send returned %1 but request %2 was reported %3")
                 .arg(result)
                 .arg(id)
                 .arg(text.finishedOk.value_or(false)));
}

void SoakRun::startUpload()
{
    // Only one upload at a time; starting clears the run list the progress handler fills.
    if (m_context->daliUpload().isRunning())
        return;
    ++m_figures.uploads;
    m_uploadRuns.clear();
    m_context->daliUpload().start();
}

void SoakRun::readBack()
{
    const quint16 first = randomRegister();
    // Between 1 and 30 words.
    const quint16 count = quint16(1 + m_random.bounded(30));
    m_nextMadeBy = QStringLiteral("read-back");
    m_context->writer().submit(ModbusRequest::read(first, count),
                               [this](const RequestOutcome &outcome) { outcomeReported(m_lastFinished, outcome); });
}

void SoakRun::startVerify()
{
    if (m_context->deviceRead().isRunning())
        return;
    QList<int> registers;
    // A block of 50 starting at 43000 + 50 × j for j from 0 to 19, taking every first, second or
    // third register, plus one panel register. For example, first 43150 may give 43150, 43152,
    // 43153 and so on.
    const int first = 43000 + 50 * int(m_random.bounded(20));
    for (int k = 0; k < 50; k += 1 + int(m_random.bounded(3)))
        registers << first + k;
    registers << 40100 + int(m_random.bounded(40));
    m_context->deviceRead().start(registers);
}

void SoakRun::toggleSerialPort()
{
    SerialLink &serial = m_context->serialLink();
    // The port is opened only while TCP is closed, so this action never opens it alongside TCP.
    if (serial.isPortOpen())
        serial.setPortOpen(false);
    else if (m_context->tcpLink().state() == TcpLinkState::Closed)
        serial.setPortOpen(true);
}

void SoakRun::switchLink()
{
    SerialLink &serial = m_context->serialLink();
    TcpLink &tcp = m_context->tcpLink();
    if (serial.isPortOpen()) {
        serial.close();
        // Serial closes before TCP connects; in the other direction TCP is only asked to close
        // later while the serial port opens at once.
        tcp.connectTo(ModuleIp, QStringLiteral("soak"));
    } else if (tcp.state() != TcpLinkState::Closed) {
        tcp.closeLater();
        serial.setPortOpen(true);
    } else if (m_random.bounded(2) == 0) {
        serial.setPortOpen(true);
    } else {
        tcp.connectTo(ModuleIp, QStringLiteral("soak"));
    }
}

void SoakRun::tcpDropOrReconnect()
{
    TcpLink &tcp = m_context->tcpLink();
    // When closed, TCP reconnects only if the serial port is closed as well.
    if (tcp.state() == TcpLinkState::Closed) {
        if (!m_context->serialLink().isPortOpen())
            tcp.connectTo(ModuleIp, QStringLiteral("soak"));
        return;
    }
    switch (m_random.bounded(3)) {
    case 0:
        tcp.closeLater();
        break;
    case 1: // the module hangs up after its next answer
        ++m_figures.faultsSwitched;
        // lanCommand waits for the simulator to echo the setting ("tcp=...") before the next step.
        lanCommand(QStringLiteral("tcp %1 close-after:0").arg(ModuleMac), QStringLiteral("tcp=close-after:0"));
        break;
    default: // the module restarts on the next request
        ++m_figures.faultsSwitched;
        lanCommand(QStringLiteral("tcp %1 reset-after:0").arg(ModuleMac), QStringLiteral("tcp=reset-after:0"));
        break;
    }
}

void SoakRun::switchFault()
{
    ++m_figures.faultsSwitched;
    if (m_random.bounded(2) == 0) {
        // "none" appears twice, so 2 in 5 LAN picks clear the fault.
        static const QStringList lan{QStringLiteral("none"), QStringLiteral("none"), QStringLiteral("silent"),
                                     QStringLiteral("foreign-id"), QStringLiteral("unsolicited")};
        const QString fault = lan[int(m_random.bounded(lan.size()))];
        lanCommand(QStringLiteral("tcp %1 %2").arg(ModuleMac, fault), QStringLiteral("tcp=") + fault);
        return;
    }
    QString command;
    // Three in ten serial picks turn faults off. The split size is 1 to 7, and the delay is 5 ms
    // up to 5 + 2 × timeout − 1 ms, long enough to outlast the confirmation time-out.
    switch (m_random.bounded(10)) {
    case 0:
    case 1:
    case 2: command = QStringLiteral("fault off"); break;
    case 3: command = QStringLiteral("fault silent on"); break;
    case 4: command = QStringLiteral("fault bad-crc on"); break;
    case 5: command = QStringLiteral("fault split %1").arg(1 + m_random.bounded(7)); break;
    case 6: command = QStringLiteral("fault stray-byte on"); break;
    case 7: command = QStringLiteral("fault delay %1").arg(5 + m_random.bounded(2 * m_settings.timeoutMs)); break;
    case 8: command = QStringLiteral("fault reply-unit 2"); break;
    default: command = QStringLiteral("fault exception 4"); break;
    }
    // The awaited answer is the whole command for "fault off", otherwise its first two words; for
    // example, "fault delay 137" waits for "fault delay".
    serialCommand(command, command == u"fault off" ? command : command.section(u' ', 0, 1));
}

void SoakRun::resetDevice()
{
    ++m_figures.faultsSwitched;
    // The serial simulator acknowledges with a line beginning "reset: ".
    serialCommand(QStringLiteral("reset"), QStringLiteral("reset: "));
}

void SoakRun::pause(int ms)
{
    // QTest::qWait keeps processing events, so the program, the links and the signal handlers
    // above run during each pause.
    QTest::qWait(ms);
}

// ---------------------------------------------------------------- the program's reports

SoakRun::RequestId SoakRun::currentRequest() const
{
    // The oldest unfinished request, or 0 when none is waiting; the service is expected to finish
    // requests in the order it made them.
    return m_unfinished.isEmpty() ? 0 : m_unfinished.first();
}

void SoakRun::requestMade(RequestId id, const ModbusRequest &request)
{
    // Ids must rise by exactly one, which both sendText's prediction and m_unfinished's order
    // depend on.
    if (id != m_lastMade + 1)
        fail(QStringLiteral("request ids jump from %1 to %2").arg(m_lastMade).arg(id));
    m_lastMade = id;
    Request &made = m_requests[id];
    made.request = request;
    // A label is used once and then reset, so a request that no labeled call made shows
    // "(unknown)".
    made.madeBy = m_nextMadeBy.value_or(QStringLiteral("(unknown)"));
    if (made.madeBy.startsWith(QStringLiteral("upload run")))
        m_uploadRuns << id;
    m_nextMadeBy.reset();
    m_unfinished << id;
}

void SoakRun::requestSent(const QByteArray &tcpFrame)
{
    const RequestId id = currentRequest();
    auto found = m_requests.find(id);
    if (found == m_requests.end())
        return fail(QStringLiteral("a request went out while none was waiting"));
    Request &request = found->second;
    // The service must be sending the oldest unfinished request, byte for byte.
    if (tcpFrame != request.request.tcpFrame())
        return fail(QStringLiteral("request %1 went out with another request's bytes").arg(id));
}

// A request's bytes were taken by a link: the service logs each send once, under
// the Modbus TCP link when both were open.
void SoakRun::requestLogged(const TrafficRecord &record)
{
    const RequestId id = currentRequest();
    auto found = m_requests.find(id);
    if (found == m_requests.end())
        return fail(QStringLiteral("a TX line while no request was waiting"));
    Request &request = found->second;
    if (record.bytes != request.request.tcpFrame())
        return fail(QStringLiteral("a TX line for request %1 shows another request's bytes").arg(id));
    // A record under TCP while the serial link is also open counts for both devices, the serial
    // one receiving the RTU form of the same request.
    QList<int> devices{record.link == TrafficLink::Tcp ? TcpDevice : SerialDevice};
    if (record.link == TrafficLink::Tcp && m_context->serialLink().isLinkOpen())
        devices << SerialDevice;
    for (int device : devices) {
        request.sentTo << device;
        const QByteArray frame = device == TcpDevice ? record.bytes : ModbusFrames::rtuFromTcp(record.bytes);
        // Sends are counted by frame bytes, so identical requests share one count; frameReceived
        // and settle compare against it.
        ++m_sent[device][frame];
        m_lastSent = id;
        // Reads change no register expectations.
        if (request.request.isRead())
            continue;
        const QList<int> registers = registersOf(request.request);
        for (qsizetype k = 0; k < registers.size(); ++k) {
            // A written value becomes possible and the exact value is cleared, because the write
            // is unconfirmed until requestFinished; lastToucher marks the newest request to write
            // the register.
            Register &reg = m_registers[device][registers[k]];
            reg.possible.insert(request.request.words[k]);
            reg.exact.reset();
            reg.lastToucher = id;
        }
    }
}

void SoakRun::requestFinished(RequestId id, bool ok)
{
    // A finish must be for the oldest unfinished request; any other order is a violation.
    if (id != currentRequest())
        return fail(QStringLiteral("request %1 finished while %2 was the one on the wire").arg(id).arg(currentRequest()));
    m_unfinished.removeFirst();
    Request &request = m_requests[id];
    request.finishedOk = ok;
    m_lastFinished = id;
    const QString what = QStringLiteral("request %1 (%2, %3)").arg(id).arg(request.madeBy, describe(request.request));
    if (ok && request.sentTo.isEmpty())
        return fail(what + QStringLiteral(": reported done, never went out"));
    if (!ok && request.logConfirmed)
        return fail(what + QStringLiteral(": reported failed, but the packet log confirmed it"));

    // Only confirmed writes and reads wait for an answer; everything else finishes once sent.
    const bool waited = request.request.confirm || request.request.isRead();
    // Each finished request falls into exactly one of the four figures.
    if (request.sentTo.isEmpty())
        ++m_figures.notSent;
    else if (!waited)
        ++m_figures.sentUnconfirmed;
    else if (ok)
        ++m_figures.confirmed;
    else
        ++m_figures.failed;
    // These counts must equal the DIAGNOZA lines and the no-confirmation messages at the next
    // settle point.
    if (!ok && waited) {
        ++m_failedWaiting;
        if (!request.request.isRead())
            ++m_failedWrites;
    }

    // One device answered it: what it confirmed is what that device holds now.
    const QSet<int> devices(request.sentTo.begin(), request.sentTo.end());
    if (ok && waited && devices.size() == 1) {
        const int device = *devices.begin();
        if (!request.request.isRead()) {
            const QList<int> registers = registersOf(request.request);
            for (qsizetype k = 0; k < registers.size(); ++k) {
                Register &reg = m_registers[device][registers[k]];
                // A register keeps its exact value only if no later request has written it since;
                // otherwise its possible set alone describes it.
                if (reg.lastToucher == id)
                    reg.exact = request.request.words[k];
            }
        }
    }
}

void SoakRun::outcomeReported(RequestId id, const RequestOutcome &outcome)
{
    const auto found = m_requests.find(id);
    // The caller's callback must come after requestFinished set finishedOk.
    if (found == m_requests.end() || !found->second.finishedOk)
        return fail(QStringLiteral("a caller heard of request %1 before the service reported it finished").arg(id));
    Request &request = found->second;
    request.outcome = outcome;
    const QString what = QStringLiteral("request %1 (%2, %3)").arg(id).arg(request.madeBy, describe(request.request));
    if (outcome.ok != *request.finishedOk)
        return fail(what + QStringLiteral(": its caller and the service disagree on the outcome"));
    if (outcome.sent != !request.sentTo.isEmpty())
        return fail(what + QStringLiteral(": the caller was told sent=%1, the service sent it %2 times")
                               .arg(outcome.sent)
                               .arg(request.sentTo.size()));
    const QSet<int> devices(request.sentTo.begin(), request.sentTo.end());
    // A read is checked against register state only when one device answered it, since the words
    // then come from that device.
    if (outcome.ok && request.request.isRead() && devices.size() == 1)
        checkRead(id, request);
}

void SoakRun::trafficSeen(const TrafficRecord &record)
{
    if (record.direction == TrafficDirection::Sent)
        return requestLogged(record);
    // An exception answers the request, and the log says it was refused.
    if (!record.confirmed || record.reply.isException())
        return;
    // The log line says the reply answered the request the service holds as
    // pending: the latest one sent with these fields.
    const PendingRequest pending = m_context->writer().pendingRequest();
    // Newest first: the most recent sent request whose fields match the service's pending request
    // is the one confirmed.
    for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it) {
        Request &request = it->second;
        if (request.sentTo.isEmpty() || request.request.fields() != pending)
            continue;
        request.logConfirmed = true;
        // A confirmation after a failure report means the service gave up on a request that was
        // answered.
        if (request.finishedOk == false)
            fail(QStringLiteral("request %1 (%2, %3) was reported failed; later the packet log confirmed it")
                     .arg(it->first)
                     .arg(request.madeBy, describe(request.request)));
        return;
    }
    // Reached only when no remaining sent request matches the pending fields.
    fail(QStringLiteral("the packet log confirmed a request never sent"));
}

void SoakRun::messageShown(const QString &text)
{
    // Each no-confirmation message is counted; a no-link message marks the request waiting at that
    // moment as refused with an explanation, which checkRequestSettled accepts.
    if (text == NoConfirmationMessage)
        ++m_noConfirmationMessages;
    else if (text == NoLinkMessage && m_requests.count(currentRequest()))
        m_requests[currentRequest()].refusedWithMessage = true;
}

// ---------------------------------------------------------------- the devices

void SoakRun::readDeviceLogs()
{
    const QString serial = m_serialSim->output();
    // Only whole lines are parsed; a partial last line stays for the next call, and the offsets
    // keep each line from being read twice.
    const qsizetype serialEnd = serial.lastIndexOf(u'\n') + 1;
    if (serialEnd > m_serialParsed) {
        const QStringList lines = serial.mid(m_serialParsed, serialEnd - m_serialParsed).split(u'\n', Qt::SkipEmptyParts);
        m_serialParsed = serialEnd;
        for (const QString &line : lines)
            parseSerialLine(line);
    }
    const qsizetype lanEnd = m_lanOutput.lastIndexOf('\n') + 1;
    if (lanEnd > m_lanParsed) {
        const QStringList lines =
            QString::fromUtf8(m_lanOutput.mid(m_lanParsed, lanEnd - m_lanParsed)).split(u'\n', Qt::SkipEmptyParts);
        m_lanParsed = lanEnd;
        for (const QString &line : lines)
            parseLanLine(line);
    }
}

void SoakRun::parseSerialLine(const QString &line)
{
    if (line.startsWith(QStringLiteral("RX "))) {
        frameReceived(SerialDevice, QByteArray::fromHex(line.mid(3).toLatin1()));
    } else if (line.startsWith(QStringLiteral("TX ")) && !line.startsWith(QStringLiteral("TX (no reply)"))) {
        if (m_lastFrame[SerialDevice].isEmpty())
            return;
        if (answersRtu(m_lastFrame[SerialDevice], QByteArray::fromHex(line.mid(3).toLatin1())))
            ++m_answered[SerialDevice][m_lastFrame[SerialDevice]];
    } else if (line.startsWith(QStringLiteral("DROPPED "))) {
        // The serial simulator logs DROPPED for frames it could not use, which the program must
        // never cause.
        fail(QStringLiteral("the serial device got a cut or mixed frame: ") + line);
    }
}

void SoakRun::parseLanLine(const QString &line)
{
    const QString prefix = QStringLiteral("lan: module %1 ").arg(ModuleMac);
    // Only this module's lines count; the MAC is compared case-insensitively.
    if (!line.startsWith(prefix, Qt::CaseInsensitive))
        return;
    const QString rest = line.mid(prefix.size());
    if (rest.startsWith(QStringLiteral("RX "))) {
        frameReceived(TcpDevice, QByteArray::fromHex(rest.mid(3).toLatin1()));
    } else if (rest.startsWith(QStringLiteral("TX ")) && !rest.endsWith(QStringLiteral("(never asked for)"))) {
        if (!m_lastFrame[TcpDevice].isEmpty() && answersTcp(m_lastFrame[TcpDevice], QByteArray::fromHex(rest.mid(3).toLatin1())))
            ++m_answered[TcpDevice][m_lastFrame[TcpDevice]];
    }
}

void SoakRun::frameReceived(int device, const QByteArray &frame)
{
    m_lastFrame[device] = frame;
    const int received = ++m_received[device][frame];
    // A device must never receive given bytes more often than the program sent them, which catches
    // duplicated or stale frames.
    if (received > m_sent[device].value(frame))
        fail(QStringLiteral("the %1 device got %2, sent %3 times by the program, for the %4th time")
                 .arg(device == SerialDevice ? "serial" : "TCP", QString::fromLatin1(frame.toHex(' ')))
                 .arg(m_sent[device].value(frame))
                 .arg(received));
}

bool SoakRun::serialCommand(const QString &line, const QString &answer)
{
    // The simulator itself waits for the answer text; a miss is a violation.
    const bool done = m_serialSim->command(line, answer);
    if (!done)
        fail(QStringLiteral("kalmo-sim serial did not take '%1'").arg(line));
    return done;
}

bool SoakRun::lanCommand(const QString &line, const QString &answer)
{
    // The echo is searched only after the output's current end, so an earlier identical echo does
    // not count.
    const qsizetype before = m_lanOutput.size();
    m_lanSim->write((line + u'\n').toUtf8());
    const QByteArray expected = answer.toUtf8();
    const bool done = QTest::qWaitFor([&] { return m_lanOutput.indexOf(expected, before) >= 0; }, 5000);
    if (!done)
        fail(QStringLiteral("kalmo-sim lan did not take '%1'").arg(line));
    return done;
}

std::optional<QMap<int, quint16>> SoakRun::memoryOf(int device)
{
    QMap<int, quint16> memory;
    if (device == SerialDevice) {
        const QByteArray text = m_serialSim->memory();
        for (const QByteArray &line : text.split('\n')) {
            // Serial dump lines are "register:value"; any line of another shape is ignored.
            const QList<QByteArray> parts = line.trimmed().split(':');
            if (parts.size() == 2)
                memory.insert(parts[0].toInt(), quint16(parts[1].toUInt()));
        }
        // A dump starting with "(no" means the simulator had no memory to give.
        if (text.startsWith("(no"))
            return std::nullopt;
        return memory;
    }
    const QByteArray done = "lan: dump end";
    const qsizetype before = m_lanOutput.size();
    m_lanSim->write("dump\n");
    if (!QTest::qWaitFor([&] { return m_lanOutput.indexOf(done, before) >= 0; }, 5000))
        return std::nullopt;
    // Only the output between this dump request and its end line is parsed.
    const QString text = QString::fromUtf8(m_lanOutput.mid(before, m_lanOutput.indexOf(done, before) - before));
    const QString prefix = QStringLiteral("lan: module %1 register ").arg(ModuleMac);
    for (const QString &line : text.split(u'\n')) {
        if (!line.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // Three words: register number, a separator that is skipped, and the value.
        const QStringList parts = line.mid(prefix.size()).split(u' ');
        if (parts.size() == 3)
            memory.insert(parts[0].toInt(), quint16(parts[2].toUInt()));
    }
    return memory;
}

// ---------------------------------------------------------------- rules

void SoakRun::checkAfterStep()
{
    readDeviceLogs();
    // The stall limit is checked after every step, not only at settle points.
    if (m_figures.longestStallMs > StallLimitMs)
        fail(QStringLiteral("the event loop stalled for %1 ms").arg(m_figures.longestStallMs));
}

void SoakRun::settle()
{
    ++m_figures.settles;
    // Everything made finishes: no request is lost in a queue.
    const bool quiet = QTest::qWaitFor(
        [this] {
            return !m_context->writer().busy() && !m_context->daliUpload().isRunning()
                   && !m_context->deviceRead().isRunning();
        },
        60000);
    if (!quiet)
        return fail(QStringLiteral("requests still waiting a minute after the last step: %1").arg(m_unfinished.size()));
    // Idle while requests are still unfinished means a request was dropped without a report.
    if (!m_unfinished.isEmpty())
        return fail(QStringLiteral("the service is idle, yet %1 requests never finished").arg(m_unfinished.size()));

    // Every frame handed to the serial line reached the device, once per send.
    auto allArrived = [this] {
        readDeviceLogs();
        return m_received[SerialDevice] == m_sent[SerialDevice];
    };
    // Only the serial device must receive every frame sent, up to three seconds late; on a
    // time-out the first differing frame is named.
    if (!QTest::qWaitFor(allArrived, 3000)) {
        for (auto it = m_sent[SerialDevice].cbegin(); it != m_sent[SerialDevice].cend(); ++it) {
            if (m_received[SerialDevice].value(it.key()) != it.value())
                return fail(QStringLiteral("the serial device got %1 %2 times, the program sent it %3 times")
                                .arg(QString::fromLatin1(it.key().toHex(' ')))
                                .arg(m_received[SerialDevice].value(it.key()))
                                .arg(it.value()));
        }
    }
    // A short pause, then the logs are read again, so late answers are counted before requests are
    // judged.
    pause(50);
    readDeviceLogs();
    if (!m_figures.violation.isEmpty())
        return;

    // Each finished request is judged only once, however many settle points follow.
    for (auto &[id, request] : m_requests)
        checkRequestSettled(id, request);
    if (m_diagnosisLines != m_failedWaiting)
        return fail(QStringLiteral("%1 requests failed unconfirmed, the packet log has %2 DIAGNOZA lines")
                        .arg(m_failedWaiting)
                        .arg(m_diagnosisLines));
    if (m_noConfirmationMessages != m_failedWrites)
        return fail(QStringLiteral("%1 writes failed unconfirmed, \"%2\" was shown %3 times")
                        .arg(m_failedWrites)
                        .arg(NoConfirmationMessage)
                        .arg(m_noConfirmationMessages));
    // Both devices' memory dumps are compared against register expectations; a missing dump is a
    // violation.
    for (int device : {SerialDevice, TcpDevice}) {
        const std::optional<QMap<int, quint16>> memory = memoryOf(device);
        if (!memory)
            return fail(QStringLiteral("the %1 device gave no memory dump").arg(device == SerialDevice ? "serial" : "TCP"));
        checkMemory(device, *memory);
    }
    if (!m_figures.violation.isEmpty())
        return;
    // Settled requests have said all they will: only what later requests need stays.
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        // The last one sent stays: a late answer to it is still told apart.
        if (it->second.finishedOk.has_value() && it->first < m_lastSent) {
            it = m_requests.erase(it);
            ++m_forgotten;
        } else {
            ++it;
        }
    }
    // The packet log is cleared, but the DIAGNOZA count and the message count keep growing,
    // matching the cumulative failure counts.
    m_context->packetLog().clear();
}

void SoakRun::checkUpload(const QList<RequestId> &runs, bool ok, int failedRun)
{
    // An upload reported whole must have made exactly DaliUploadJob::Runs requests.
    if (ok && runs.size() != DaliUploadJob::Runs)
        return fail(QStringLiteral("an upload reported whole after %1 runs").arg(runs.size()));
    for (qsizetype k = 0; k < runs.size(); ++k) {
        const auto run = m_requests.find(runs[k]);
        if (run == m_requests.end() || !run->second.finishedOk.has_value())
            return fail(QStringLiteral("the upload ended before its run %1 did").arg(k + 1));
        const bool last = k == runs.size() - 1;
        // Every run but the last must have been confirmed, and the last must match the upload's
        // result. For example, a failed upload of three runs needs runs 1 and 2 confirmed and run
        // 3 failed.
        if (*run->second.finishedOk != (ok || !last))
            return fail(QStringLiteral("upload result %1 (failed run %2) but its run %3 was reported %4")
                            .arg(ok)
                            .arg(failedRun)
                            .arg(k + 1)
                            .arg(*run->second.finishedOk ? "confirmed" : "failed"));
    }
    // The failed run number is 1-based and must be the last run made.
    if (!ok && failedRun != runs.size())
        fail(QStringLiteral("the upload names run %1 as failed, the device was sent %2 runs").arg(failedRun).arg(runs.size()));
}

void SoakRun::checkRequestSettled(RequestId id, Request &request)
{
    if (request.evidenceChecked || !request.finishedOk)
        return;
    request.evidenceChecked = true;
    // A failed request that never went out needs a reason: a no-link message or a diagnosis in its
    // outcome.
    if (!*request.finishedOk && request.sentTo.isEmpty() && !request.refusedWithMessage
        && !(request.outcome && !request.outcome->diagnosis.isEmpty()))
        return fail(QStringLiteral("request %1 (%2, %3) was not sent, and nobody was told why")
                        .arg(id)
                        .arg(request.madeBy, describe(request.request)));
    const bool waited = request.request.confirm || request.request.isRead();
    if (!*request.finishedOk || !waited)
        return;
    // Confirmed: one of the devices it went to answered that very request correctly.
    for (int device : request.sentTo) {
        // Answers are counted by frame bytes, so an answer to an identical earlier request also
        // satisfies this.
        const QByteArray frame = device == TcpDevice ? request.request.tcpFrame()
                                                     : ModbusFrames::rtuFromTcp(request.request.tcpFrame());
        if (m_answered[device].value(frame) > 0)
            return;
    }
    fail(QStringLiteral("request %1 (%2, %3) was reported confirmed; no device gave it its own answer")
             .arg(id)
             .arg(request.madeBy, describe(request.request)));
}

void SoakRun::checkRead(RequestId id, const Request &request)
{
    if (!request.outcome || !request.outcome->ok)
        return;
    // Only called when one distinct device received the request, so the last entry names it.
    const int device = request.sentTo.last();
    const QList<quint16> &words = request.outcome->words;
    if (words.size() != request.request.readCount)
        return fail(QStringLiteral("read %1 brought %2 words for %3").arg(id).arg(words.size()).arg(request.request.readCount));
    for (qsizetype k = 0; k < words.size(); ++k) {
        const int reg = request.request.firstRegister() + int(k);
        const Register state = m_registers[device].value(reg);
        // Each word read must be a value that some send to that device put into that register.
        if (!state.possible.contains(words[k]))
            return fail(QStringLiteral("read %1: register %2 holds %3, which no request wrote").arg(id).arg(reg).arg(words[k]));
        // After a confirmed write, the read must show exactly that value.
        if (state.exact && *state.exact != words[k])
            return fail(QStringLiteral("read %1: register %2 holds %3, its last confirmed write was %4")
                            .arg(id)
                            .arg(reg)
                            .arg(words[k])
                            .arg(*state.exact));
    }
}

void SoakRun::checkMemory(int device, const QMap<int, quint16> &memory)
{
    const QString name = device == SerialDevice ? QStringLiteral("serial") : QStringLiteral("TCP");
    // Every register in the dump must hold a value that was sent to it.
    for (auto it = memory.cbegin(); it != memory.cend(); ++it) {
        const Register state = m_registers[device].value(it.key());
        if (!state.possible.contains(it.value()))
            return fail(QStringLiteral("the %1 device holds %2 in register %3, which no request wrote")
                            .arg(name)
                            .arg(it.value())
                            .arg(it.key()));
    }
    for (auto it = m_registers[device].cbegin(); it != m_registers[device].cend(); ++it) {
        // A register missing from the dump is taken as 0 when compared against its confirmed
        // value.
        const quint16 held = memory.value(it.key(), 0);
        if (it->exact && *it->exact != held)
            return fail(QStringLiteral("the %1 device holds %2 in register %3; the last request for it, confirmed, wrote %4")
                            .arg(name)
                            .arg(held)
                            .arg(it.key())
                            .arg(*it->exact));
    }
}

void SoakRun::fail(const QString &what)
{
    // Only the first violation and its step are kept; run's loop and settle stop on it.
    if (!m_figures.violation.isEmpty())
        return;
    m_figures.violation = what;
    m_figures.violationStep = m_step;
}
