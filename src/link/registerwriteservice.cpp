#include "registerwriteservice.h"

#include "base/clock.h"
#include "base/eventwait.h"
#include "base/packetlog.h"
#include "devicelink.h"
#include "modbusframes.h"

// Qt
#include <QLoggingCategory>
// std
#include <algorithm>

Q_LOGGING_CATEGORY(lcLink, "kalmo.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLinkLowLevel, "kalmo.link.lowlevel", QtInfoMsg)

namespace {
const QString NoLinkMessage = QStringLiteral("Brak połączenia z modułem !");
const QString NoConfirmationMessage = QStringLiteral("Brak potwierdzenia danych z modułu !");
const QString NotSentDiagnosis = QStringLiteral("Nie wysłano: brak otwartego połączenia z modułem.");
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
    m_monotonic.start();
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
    submit(ModbusRequest::single(reg, value));
}

bool RegisterWriteService::WriteRegisters(quint16 firstRegister, quint16 count)
{
    count = std::min<quint16>(count, BufferWords);
    return WriteRegisters(firstRegister, QList<quint16>(m_buffer.begin() + 1, m_buffer.begin() + 1 + count));
}

bool RegisterWriteService::WriteRegisters(quint16 firstRegister, const QList<quint16> &words)
{
    if (m_skipConfirmation) {
        // Known at once when it went out at once; a run behind others is not refused yet.
        auto refused = std::make_shared<bool>(false);
        submit(ModbusRequest::run(firstRegister, words, false),
               [refused](const RequestOutcome &result) { *refused = !result.sent; });
        return !*refused;
    }
    // Shared with the completion, which may come after this caller stopped
    // waiting because the program is ending.
    struct Outcome
    {
        std::optional<bool> ok;
        EventWait *wait = nullptr;
    };
    auto outcome = std::make_shared<Outcome>();
    submit(ModbusRequest::run(firstRegister, words, true), [outcome](const RequestOutcome &result) {
        outcome->ok = result.ok;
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

RequestOutcome RegisterWriteService::ReadRegisters(quint16 firstRegister, quint16 count)
{
    struct Outcome
    {
        std::optional<RequestOutcome> result;
        EventWait *wait = nullptr;
    };
    auto outcome = std::make_shared<Outcome>();
    submit(ModbusRequest::read(firstRegister, count), [outcome](const RequestOutcome &result) {
        outcome->result = result;
        if (outcome->wait)
            outcome->wait->wake();
    });
    if (!outcome->result) {
        EventWait wait;
        outcome->wait = &wait;
        wait.run(-1);
        outcome->wait = nullptr;
    }
    return outcome->result.value_or(RequestOutcome{});
}

void RegisterWriteService::SendWriteMultiple(quint16 firstRegister, quint16 count)
{
    count = std::min<quint16>(count, BufferWords);
    submit(ModbusRequest::run(firstRegister, QList<quint16>(m_buffer.begin() + 1, m_buffer.begin() + 1 + count), false));
}

RegisterWriteService::RequestId RegisterWriteService::submit(ModbusRequest request, Completion done)
{
    const RequestId id = m_nextId++;
    if (m_current || !m_queue.isEmpty())
        qCInfo(lcLink) << "request queued behind the one waiting for its confirmation";
    Q_EMIT requestMade(id, request);
    m_queue.enqueue({id, std::move(request), 0, 0, std::move(done), {}});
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
    // A copy: a reply handled while sending may finish the request.
    const ModbusRequest request = m_current->request;
    const bool confirm = request.confirm;
    auto stillCurrent = [this, id] { return m_current && m_current->id == id; };
    if (anyLinkOpen()) {
        const QByteArray frame = request.tcpFrame();
        const PendingRequest pendingBefore = m_pending;
        const bool confirmedBefore = m_confirmed;
        m_pending = request.fields();
        m_confirmed = false;
        m_awaiting = confirm;
        ++m_current->onWire;
        if (confirm)
            m_attemptTimer.start(m_confirmationTimeoutMs);
        // The bytes go out first: the log line and the lamp are not worth the
        // device's time. Each link is looked up again: a message box shown inside a
        // wait may have let the user close one of them.
        const bool overTcp = m_tcpLink && m_tcpLink->isLinkOpen() && m_tcpLink->sendFrame(frame);
        if (overTcp && stillCurrent())
            owe(m_tcpLink);
        const bool overSerial = m_serialLink && m_serialLink->isLinkOpen()
                                && m_serialLink->sendFrame(ModbusFrames::rtuFromTcp(frame));
        if (overSerial && stillCurrent())
            owe(m_serialLink);
        if (overTcp || overSerial) {
            qCDebug(lcLinkLowLevel).noquote() << "TX" << frame.toHex(' ');
            Q_EMIT traffic(TrafficRecord::request(overTcp ? TrafficLink::Tcp : TrafficLink::Serial, frame));
            lightTxLamp();
            Q_EMIT requestSent(frame);
            if (!confirm && stillCurrent())
                finish({true, {}, 0, {}});
            return;
        }
        // No link took the bytes: the request did not go out and is not logged
        // as if it had.
        qCInfo(lcLink) << "no link took the request at" << request.address;
        if (stillCurrent()) {
            --m_current->onWire;
            m_pending = pendingBefore;
            m_confirmed = confirmedBefore;
            m_awaiting = false;
        }
    }
    // Nothing is sent, logged or made pending; the message box keeps the window
    // alive, and requests made meanwhile queue up behind this one.
    Q_EMIT userMessage(NoLinkMessage);
    if (!stillCurrent())
        return;
    if (confirm)
        m_attemptTimer.start(m_confirmationTimeoutMs);
    else
        finish({false, {}, 0, NotSentDiagnosis});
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
        finish({false, {}, 0, diagnose(*m_current, 0)});
    }
}

void RegisterWriteService::finish(RequestOutcome outcome)
{
    const Job job = *m_current;
    outcome.sent = job.onWire > 0;
    m_current.reset();
    m_awaiting = false;
    m_attemptTimer.stop();
    if (!outcome.ok && job.request.confirm && job.onWire > 0) {
        // Given up: a reply that still comes is late, and confirms nothing. Left
        // pending, it would be logged as the confirmation of a failed request.
        m_pending = PendingRequest{};
        m_confirmed = false;
    }
    if (!outcome.ok && job.request.confirm) {
        const quint16 first = job.request.firstRegister();
        const int count = job.request.isRead() ? job.request.readCount : int(job.request.words.size());
        const Failure failure{Clock::now(),
                              (job.request.isRead() ? QStringLiteral("odczyt %1..%2") : QStringLiteral("zapis %1..%2"))
                                  .arg(first)
                                  .arg(first + count - 1),
                              outcome.diagnosis};
        m_failures.append(failure);
        while (m_failures.size() > FailureHistory)
            m_failures.removeFirst();
        m_log.AppendLogLine(QStringLiteral("DIAGNOZA ") + failure.request + QStringLiteral(": ") + failure.diagnosis);
        Q_EMIT failureRecorded(failure);
    }
    // Observers hear of the end before the caller, whose completion may send
    // its next request at once: nobody sees a request go out while the one
    // before it still counts as unfinished.
    Q_EMIT requestFinished(job.id, outcome.ok);
    if (job.done)
        job.done(outcome);
    // The next request goes out before the message box opens: the box keeps the
    // window alive, and the device need not wait for the user. A failed read is
    // reported by whoever asked for it.
    pump();
    if (!outcome.ok && job.request.confirm && !job.request.isRead())
        Q_EMIT userMessage(NoConfirmationMessage, outcome.diagnosis);
}

QString RegisterWriteService::diagnose(const Job &job, quint8 exceptionCode) const
{
    if (exceptionCode != 0)
        return QStringLiteral("Urządzenie odrzuciło żądanie: wyjątek %1 (%2).")
            .arg(exceptionCode)
            .arg(ModbusReplies::exceptionText(exceptionCode));
    QStringList seen;
    if (job.seen.contains(LinkObservation::ConnectionLost))
        seen << QStringLiteral("Połączenie TCP z modułem zostało odrzucone lub zerwane.");
    if (job.seen.contains(LinkObservation::BadCrc))
        seen << QStringLiteral("Odebrano bajty z błędną sumą kontrolną CRC: sprawdź prędkość transmisji i "
                               "ustawienia linii, możliwe zakłócenia.");
    if (job.seen.contains(LinkObservation::OtherUnit))
        seen << QStringLiteral("Odpowiedziało urządzenie o innym adresie niż 1.");
    if (job.seen.contains(LinkObservation::OtherRequest))
        seen << QStringLiteral("Odebrano odpowiedź na inne żądanie.");
    if (!seen.isEmpty())
        return seen.join(u' ');
    if (job.sent > 0 && !anyLinkOpen())
        return QStringLiteral("Brak otwartego połączenia z modułem.");
    return QStringLiteral("Nie odebrano żadnych danych: sprawdź kabel, port i zasilanie urządzenia.");
}

// The current request is waiting for its reply, or between two tries after one
// went out (the next could not go out, or is about to): a reply to an earlier
// try answers it all the same, as the same request was applied.
bool RegisterWriteService::currentHasBeenOut() const
{
    return m_current && (m_awaiting || m_current->onWire > 0);
}

void RegisterWriteService::owe(const DeviceLink *link)
{
    const ModbusRequest &request = m_current->request;
    const qint64 until = m_monotonic.elapsed() + m_confirmationTimeoutMs + lateReplyWindow();
    m_owed.append({m_current->id, link, request.function, request.fields(), request.readCount, request.confirm, until});
    m_lastSentId = m_current->id;
    m_linksUsed.insert(link);
    // Replies that never came are forgotten once no late one is expected.
    while (!m_owed.isEmpty() && m_owed.first().untilMs < m_monotonic.elapsed())
        m_owed.removeFirst();
}

qsizetype RegisterWriteService::owedIndex(const ModbusReply &reply, const DeviceLink *link) const
{
    const qint64 now = m_monotonic.elapsed();
    auto find = [&](const DeviceLink *on) -> qsizetype {
        for (qsizetype k = 0; k < m_owed.size(); ++k) {
            const Owed &owed = m_owed[k];
            if ((on && owed.link != on) || owed.untilMs < now || owed.function != reply.requestFunction())
                continue;
            if (reply.isException() || (owed.function == 3 ? reply.words.size() == owed.readCount : reply.echo == owed.echo))
                return k;
        }
        return -1;
    };
    // A link that never carried a request brings answers to what another one
    // carried: both reach the same device (a serial line and a gateway to it).
    return !link || m_linksUsed.contains(link) ? find(link) : find(nullptr);
}

bool RegisterWriteService::ConfirmIfMatches(const PendingRequest &reply)
{
    ModbusReply echo;
    echo.unit = quint8(reply.unit);
    echo.function = quint8(reply.function);
    echo.echo = reply;
    return HandleReply(echo);
}

bool RegisterWriteService::answers(const ModbusReply &reply, const DeviceLink *link) const
{
    if (reply.unit != ModbusFrames::UnitAddress)
        return false;
    const qsizetype at = owedIndex(reply, link);
    if (at < 0)
        return false;
    const Owed &owed = m_owed[at];
    if (currentHasBeenOut() && owed.id == m_current->id)
        return true;
    // A write sent without waiting is confirmed by its echo while nothing went
    // out after it.
    return !owed.waited && !reply.isException() && owed.id == m_lastSentId;
}

bool RegisterWriteService::HandleReply(const ModbusReply &reply, const DeviceLink *link)
{
    if (reply.unit != ModbusFrames::UnitAddress) {
        noteObservation(LinkObservation::OtherUnit);
        return false;
    }
    const bool answered = answers(reply, link);
    const qsizetype owed = owedIndex(reply, link);
    const bool current = answered && currentHasBeenOut() && m_owed[owed].id == m_current->id;
    if (owed >= 0) {
        // Replies the same link owed before it will not come any more.
        const DeviceLink *on = m_owed[owed].link;
        for (qsizetype k = owed; k >= 0; --k) {
            if (m_owed[k].link == on)
                m_owed.removeAt(k);
        }
        if (!answered)
            qCInfo(lcLink) << "late reply to an earlier request, not taken for the one on the wire";
    }
    if (answered && !current) {
        m_confirmed = true;
        return true;
    }
    if (!current) {
        if (!reply.isException())
            noteObservation(LinkObservation::OtherRequest);
        return false;
    }
    if (reply.isException()) {
        // The device refused it: asking again would not change its mind.
        finish({false, {}, reply.exceptionCode, diagnose(*m_current, reply.exceptionCode)});
    } else if (reply.function == 3) {
        m_confirmed = true;
        finish({true, reply.words, 0, {}});
    } else {
        m_confirmed = true;
        finish({true, {}, 0, {}});
    }
    return true;
}

void RegisterWriteService::noteObservation(LinkObservation observation)
{
    if (m_current && !m_current->seen.contains(observation))
        m_current->seen.append(observation);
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

#include "moc_registerwriteservice.cpp"
