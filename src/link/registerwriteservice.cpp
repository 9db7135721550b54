#include "registerwriteservice.h"

#include "base/eventwait.h"
#include "base/packetlog.h"
#include "devicelink.h"
#include "modbusframes.h"

// Qt
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLink, "kalmo.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLinkLowLevel, "kalmo.link.lowlevel", QtInfoMsg)

namespace {
const QString NoLinkMessage = QStringLiteral("Brak połączenia z modułem !");
const QString NoConfirmationMessage = QStringLiteral("Brak potwierdzenia danych z modułu !");
} // namespace

RegisterWriteService::RegisterWriteService(PacketLog &log, QObject *parent)
    : QObject(parent)
    , m_log(log)
{
    m_lampTimer.setSingleShot(true);
    m_lampTimer.setInterval(DefaultLampMs);
    connect(&m_lampTimer, &QTimer::timeout, this, &RegisterWriteService::lampTimerFired);
    m_attemptTimer.setSingleShot(true);
    // A coarse timer may end an 800 ms wait up to 5 % early.
    m_attemptTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_attemptTimer, &QTimer::timeout, this, &RegisterWriteService::attemptTimedOut);
    connect(this, &RegisterWriteService::traffic, &m_log,
            [this](const TrafficRecord &record) { m_log.AppendLogLine(trafficLogLine(record)); });
}

RegisterWriteService::~RegisterWriteService()
{
    m_attemptTimer.stop();
}

bool RegisterWriteService::anyLinkOpen() const
{
    return (m_tcpLink && m_tcpLink->isLinkOpen()) || (m_serialLink && m_serialLink->isLinkOpen());
}

void RegisterWriteService::WriteRegister(quint16 reg, quint16 value)
{
    submit(WriteRequest::single(reg, value));
}

bool RegisterWriteService::WriteRegisters(quint16 firstRegister, quint16 count)
{
    count = std::min<quint16>(count, BufferWords);
    return WriteRegisters(firstRegister, QList<quint16>(m_buffer.begin() + 1, m_buffer.begin() + 1 + count));
}

bool RegisterWriteService::WriteRegisters(quint16 firstRegister, const QList<quint16> &words)
{
    if (m_skipConfirmation) {
        submit(WriteRequest::run(firstRegister, words, false));
        return true;
    }
    // Shared with the completion, which may come after this caller stopped
    // waiting because the program is ending.
    struct Outcome
    {
        std::optional<bool> ok;
        EventWait *wait = nullptr;
    };
    auto outcome = std::make_shared<Outcome>();
    submit(WriteRequest::run(firstRegister, words, true), [outcome](bool ok) {
        outcome->ok = ok;
        if (outcome->wait)
            outcome->wait->wake();
    });
    if (!outcome->ok) {
        EventWait wait;
        outcome->wait = &wait;
        wait.run(-1);
        outcome->wait = nullptr;
    }
    return outcome->ok.value_or(false);
}

void RegisterWriteService::SendWriteMultiple(quint16 firstRegister, quint16 count)
{
    count = std::min<quint16>(count, BufferWords);
    submit(WriteRequest::run(firstRegister, QList<quint16>(m_buffer.begin() + 1, m_buffer.begin() + 1 + count), false));
}

RegisterWriteService::RequestId RegisterWriteService::submit(WriteRequest request, std::function<void(bool)> done)
{
    const RequestId id = m_nextId++;
    if (m_current || !m_queue.isEmpty())
        qCInfo(lcLink) << "request queued behind the one waiting for its confirmation";
    m_queue.enqueue({id, std::move(request), 0, std::move(done)});
    pump();
    return id;
}

void RegisterWriteService::pump()
{
    // Requests finished at once (no confirmation asked) let the next go at once;
    // a nested call leaves the work to the loop already running.
    if (m_pumping)
        return;
    m_pumping = true;
    while (!m_current && !m_queue.isEmpty()) {
        m_current = m_queue.dequeue();
        attempt();
    }
    m_pumping = false;
    if (!busy())
        Q_EMIT idle();
}

void RegisterWriteService::attempt()
{
    const RequestId id = m_current->id;
    ++m_current->sent;
    const WriteRequest &request = m_current->request;
    if (!anyLinkOpen()) {
        // Nothing is sent, logged or made pending; the message box keeps the
        // window alive, and requests made meanwhile queue up behind this one.
        Q_EMIT userMessage(NoLinkMessage);
        if (!m_current || m_current->id != id)
            return;
        if (m_current->request.confirm)
            m_attemptTimer.start(m_confirmationTimeoutMs);
        else
            finish(true);
        return;
    }

    const QByteArray frame = request.tcpFrame();
    const bool confirm = request.confirm;
    m_pending = request.fields();
    m_confirmed = false;
    m_awaiting = confirm;
    if (confirm)
        m_attemptTimer.start(m_confirmationTimeoutMs);
    // The bytes go out first: the log line and the lamp are not worth the device's
    // time. Each link is looked up again: a message box shown inside a wait may
    // have let the user close one of them.
    const bool overTcp = m_tcpLink && m_tcpLink->isLinkOpen();
    if (overTcp)
        m_tcpLink->sendFrame(frame);
    if (m_serialLink && m_serialLink->isLinkOpen())
        m_serialLink->sendFrame(ModbusFrames::rtuFromTcp(frame));
    qCDebug(lcLinkLowLevel).noquote() << "TX" << frame.toHex(' ');
    Q_EMIT traffic(TrafficRecord::request(overTcp ? TrafficLink::Tcp : TrafficLink::Serial, frame));
    lightTxLamp();
    Q_EMIT requestSent(frame);
    // A reply handled while sending may have finished it already.
    if (!confirm && m_current && m_current->id == id)
        finish(true);
}

void RegisterWriteService::attemptTimedOut()
{
    if (!m_current)
        return;
    m_awaiting = false;
    if (m_current->sent < m_attempts) {
        qCInfo(lcLink) << "no confirmation, repeating request at" << m_current->request.address
                       << "attempt" << m_current->sent + 1;
        attempt();
    } else {
        finish(false);
    }
}

void RegisterWriteService::finish(bool ok)
{
    const Job job = *m_current;
    m_current.reset();
    m_awaiting = false;
    m_attemptTimer.stop();
    if (job.done)
        job.done(ok);
    Q_EMIT requestFinished(job.id, ok);
    // The next request goes out before the message box opens: the box keeps the
    // window alive, and the device need not wait for the user.
    pump();
    if (!ok)
        Q_EMIT userMessage(NoConfirmationMessage);
}

bool RegisterWriteService::ConfirmIfMatches(const PendingRequest &reply)
{
    if (!(reply == m_pending))
        return false;
    m_confirmed = true;
    if (m_current && m_awaiting && m_current->request.fields() == reply)
        finish(true);
    return true;
}

void RegisterWriteService::clearWriteBuffer(int count)
{
    std::fill_n(m_buffer.begin() + 1, std::clamp(count, 0, BufferWords), quint16(0));
}

void RegisterWriteService::lightTxLamp()
{
    m_txLamp = true;
    m_lampTimer.start();
    Q_EMIT lampsChanged();
}

void RegisterWriteService::lampTimerFired()
{
    m_txLamp = false;
    m_rxLamp = false;
    m_lampTimer.stop();
    Q_EMIT lampsChanged();
}
