#pragma once

#include "modbusreply.h"
#include "modbusrequest.h"
#include "traffic.h"

// Qt
#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QSet>
#include <QTimer>
// std
#include <array>
#include <functional>
#include <optional>

class DeviceLink;
class PacketLog;

// How a request ended, for its caller.
struct RequestOutcome
{
    bool ok = false;
    QList<quint16> words;     // what a read brought
    quint8 exceptionCode = 0; // the device refused the request with this code
    QString diagnosis;        // for a failure: what the program saw, in plain words
    bool sent = false;        // a link took the request's frame at least once
};

// What a link noticed that did not answer the request on the wire; a failed
// request is explained from these.
enum class LinkObservation {
    BadCrc,           // a complete-looking reply whose CRC was wrong
    OtherUnit,        // a reply from another unit address
    OtherRequest,     // a reply that answers some other request
    ConnectionLost,   // the TCP connection was refused, reset or closed
};

// The one path for register writes: function 6 for a single register, function 16
// for a run that waits for the device's confirmation and is repeated when none
// comes. Requests go out on whichever link is open.
//
// One request is on the wire at a time. A request made while a run waits for its
// confirmation (the pages stay usable during a wait) joins a queue and goes out
// when the run is confirmed or has given up, so the two never interleave on the
// device, and a reply confirms only the request it answers.
class RegisterWriteService : public QObject
{
    Q_OBJECT
public:
    static constexpr int BufferWords = 300;
    static constexpr int DefaultConfirmationTimeoutMs = 800;
    static constexpr int DefaultAttempts = 5;
    static constexpr int DefaultLampMs = 800;

    explicit RegisterWriteService(PacketLog &log, QObject *parent = nullptr);
    ~RegisterWriteService() override;

    void setTcpLink(DeviceLink *link) { m_tcpLink = link; }
    void setSerialLink(DeviceLink *link) { m_serialLink = link; }
    DeviceLink *tcpLink() const { return m_tcpLink; }
    DeviceLink *serialLink() const { return m_serialLink; }
    bool anyLinkOpen() const;

public: // time-outs: the program's values unless a test asks for shorter ones
    int confirmationTimeout() const { return m_confirmationTimeoutMs; }
    void setConfirmationTimeout(int ms) { m_confirmationTimeoutMs = ms; }
    int attempts() const { return m_attempts; }
    void setAttempts(int attempts) { m_attempts = std::max(1, attempts); }
    // How long after its wait ended a reply is still expected, and told apart from
    // a later request's: the confirmation time-out unless set.
    int lateReplyWindow() const { return m_lateReplyWindowMs >= 0 ? m_lateReplyWindowMs : m_confirmationTimeoutMs; }
    void setLateReplyWindow(int ms) { m_lateReplyWindowMs = ms; }
    int lampTime() const { return m_lampTimer.interval(); }
    void setLampTime(int ms) { m_lampTimer.setInterval(ms); }

public: // the write service
    void WriteRegister(quint16 reg, quint16 value);
    // Sends WriteBuffer words 1..count to firstRegister.. and waits for the
    // device's confirmation. With SkipConfirmation set it returns at once: false
    // when the run could not go out, true when it went or waits its turn.
    bool WriteRegisters(quint16 firstRegister, quint16 count);
    bool WriteRegisters(quint16 firstRegister, const QList<quint16> &words);
    // One function 16 request, sent once without waiting.
    void SendWriteMultiple(quint16 firstRegister, quint16 count);

    // Words 1..300; word k of a run goes to register firstRegister + k - 1. A run
    // takes its copy of the words when it is made.
    quint16 &WriteBuffer(int word) { return m_buffer.at(std::size_t(word)); }
    void clearWriteBuffer(int count);

    bool skipConfirmation() const { return m_skipConfirmation; }
    void setSkipConfirmation(bool skip) { m_skipConfirmation = skip; }

public: // requests for callers that do not wait (jobs, the command line)
    using RequestId = quint64;
    // Queues the request; requestFinished(id, ok) and then done(outcome) follow
    // once it was sent (and, when it asks for it, answered or given up). A caller
    // may queue its next request from done, ahead of anyone else's; observers of
    // requestFinished make none.
    using Completion = std::function<void(const RequestOutcome &)>;
    RequestId submit(ModbusRequest request, Completion done = {});
    // Reads count holding registers from firstRegister on and waits for them,
    // the window staying alive meanwhile.
    RequestOutcome ReadRegisters(quint16 firstRegister, quint16 count);
    bool busy() const { return m_current.has_value() || !m_queue.isEmpty(); }

public: // confirmations, fed by the links' receive handlers
    // The last request sent and whether a reply to it has come.
    const PendingRequest &pendingRequest() const { return m_pending; }
    bool confirmationReceived() const { return m_confirmed; }
    // A write's echo with these fields arrived (on any link): it confirms the
    // request on the wire when it answers that one. Returns whether it did.
    bool ConfirmIfMatches(const PendingRequest &reply);
    // Any whole reply with a correct CRC that the given link brought (any link
    // when none is named): a write's echo, a read's words or an exception.
    // Returns whether it answered the request on the wire.
    //
    // A device answers in the order it was asked, and a reply names neither its
    // request nor, for a read, its registers. So a reply goes to the oldest
    // request sent on that link still owed one it fits: a late reply to a request
    // given up, or to one sent without waiting, is not taken for the next
    // request's answer. Replies owed before it will not come any more.
    bool HandleReply(const ModbusReply &reply, const DeviceLink *link = nullptr);
    // Whether HandleReply would take the reply as the answer to the request on the
    // wire: a link logs the reply first, then hands it over.
    bool answers(const ModbusReply &reply, const DeviceLink *link = nullptr) const;
    void noteObservation(LinkObservation observation);

public: // why writes failed, newest last
    struct Failure
    {
        QDateTime time;
        QString request;   // "zapis 43100..43149", "odczyt 40031..40155"
        QString diagnosis;
    };
    const QList<Failure> &failures() const { return m_failures; }
    static constexpr int FailureHistory = 20;

public: // lamps on the "Diagnostyka" page
    bool txLampLit() const { return m_txLamp; }
    bool rxLampLit() const { return m_rxLamp; }

Q_SIGNALS:
    void userMessage(const QString &text, const QString &details = QString());
    void lampsChanged();
    // A request was made; requestFinished(id, ok) follows for it, in the order
    // the requests were made.
    void requestMade(RequestId id, const ModbusRequest &request);
    void requestSent(const QByteArray &tcpFrame);
    void requestFinished(RequestId id, bool ok);
    // The last request made has gone out (and was answered or given up).
    void idle();
    void failureRecorded(const Failure &failure);
    void traffic(const TrafficRecord &record);

private:
    struct Job
    {
        RequestId id = 0;
        ModbusRequest request;
        int sent = 0;   // attempts made
        int onWire = 0; // attempts a link took
        Completion done;
        QList<LinkObservation> seen; // what the links noticed meanwhile
    };

    // A request sent on a link, whose reply has not come yet.
    struct Owed
    {
        RequestId id = 0;
        const DeviceLink *link = nullptr;
        quint8 function = 0;
        PendingRequest echo;   // what a write's reply repeats
        quint16 readCount = 0; // how many words a read's reply brings
        bool waited = false;   // the request waits for its reply
        qint64 untilMs = 0;    // after this, a reply that fits is no longer told apart
    };
    qsizetype owedIndex(const ModbusReply &reply, const DeviceLink *link) const;
    void owe(const DeviceLink *link);

    void pump();
    void attempt();
    void attemptTimedOut();
    void finish(RequestOutcome outcome);
    bool currentHasBeenOut() const;
    QString diagnose(const Job &job, quint8 exceptionCode) const;
    void lightTxLamp();
    void lampTimerFired();

    PacketLog &m_log;
    DeviceLink *m_tcpLink = nullptr;
    DeviceLink *m_serialLink = nullptr;
    std::array<quint16, BufferWords + 1> m_buffer{};
    bool m_skipConfirmation = false;
    int m_confirmationTimeoutMs = DefaultConfirmationTimeoutMs;
    int m_attempts = DefaultAttempts;
    int m_lateReplyWindowMs = -1;

    std::optional<Job> m_current;   // on the wire, or waiting for its confirmation
    QQueue<Job> m_queue;            // made while another was waiting
    RequestId m_nextId = 1;
    bool m_pumping = false;
    bool m_awaiting = false;        // the current request is on the wire, its reply due
    QTimer m_attemptTimer;
    QList<Owed> m_owed;             // oldest first
    RequestId m_lastSentId = 0;
    QSet<const DeviceLink *> m_linksUsed;
    QElapsedTimer m_monotonic;

    QList<Failure> m_failures;
    PendingRequest m_pending;
    bool m_confirmed = false;
    bool m_txLamp = false;
    bool m_rxLamp = false;
    QTimer m_lampTimer;
};

// Sets SkipConfirmation for the lifetime of the guard, as the text senders do.
class SkipConfirmationScope
{
public:
    explicit SkipConfirmationScope(RegisterWriteService &service)
        : m_service(service)
        , m_before(service.skipConfirmation())
    {
        m_service.setSkipConfirmation(true);
    }
    ~SkipConfirmationScope() { m_service.setSkipConfirmation(m_before); }
    SkipConfirmationScope(const SkipConfirmationScope &) = delete;
    SkipConfirmationScope &operator=(const SkipConfirmationScope &) = delete;

private:
    RegisterWriteService &m_service;
    bool m_before;
};
