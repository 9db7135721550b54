#pragma once

// Qt
#include <QList>
#include <QObject>
#include <QTimer>
// std
#include <array>

class DeviceLink;
class EventWait;
class PacketLog;

// The request the device has yet to confirm: what a reply must echo.
struct PendingRequest
{
    quint16 unit = 0;
    quint16 function = 0;
    quint16 address = 0;
    quint16 valueOrCount = 0;

    bool operator==(const PendingRequest &) const = default;
};

// The one path for register writes: function 6 for a single register, function 16
// for a run that waits for the device's confirmation and is repeated up to five
// times. Requests go out on whichever link is open.
class RegisterWriteService : public QObject
{
    Q_OBJECT
public:
    static constexpr int BufferWords = 300;
    static constexpr int ConfirmationTimeoutMs = 800;
    static constexpr int Attempts = 5;
    static constexpr int LampMs = 800;

    explicit RegisterWriteService(PacketLog &log, QObject *parent = nullptr);
    ~RegisterWriteService() override;

    void setTcpLink(DeviceLink *link) { m_tcpLink = link; }
    void setSerialLink(DeviceLink *link) { m_serialLink = link; }
    DeviceLink *tcpLink() const { return m_tcpLink; }
    DeviceLink *serialLink() const { return m_serialLink; }
    bool anyLinkOpen() const;

public: // the write service
    void WriteRegister(quint16 reg, quint16 value);
    bool WriteRegisters(quint16 firstRegister, quint16 count);
    void SendWriteMultiple(quint16 firstRegister, quint16 count);
    bool WaitForConfirmation();

    // Words 1..300; word k of a run goes to register firstRegister + k - 1.
    quint16 &WriteBuffer(int word) { return m_buffer.at(std::size_t(word)); }
    void clearWriteBuffer(int count);

    bool skipConfirmation() const { return m_skipConfirmation; }
    void setSkipConfirmation(bool skip) { m_skipConfirmation = skip; }

public: // confirmations, set by the links' receive handlers
    const PendingRequest &pendingRequest() const { return m_pending; }
    bool confirmationReceived() const { return m_confirmed; }
    // Sets ConfirmationReceived when the reply's fields are those of the pending
    // request; returns whether they were.
    bool ConfirmIfMatches(const PendingRequest &reply);

public: // lamps on the "Diagnostyka" page
    bool txLampLit() const { return m_txLamp; }
    bool rxLampLit() const { return m_rxLamp; }

Q_SIGNALS:
    void userMessage(const QString &text);
    void lampsChanged();
    void requestSent(const QByteArray &tcpFrame);

private:
    bool refuseWithoutLink();
    // Sends on every open link, makes the request the pending one and logs it as a
    // "TX ==> " line with the request's own fields.
    void send(const QByteArray &tcpFrame, const PendingRequest &pending, const QString &fields);
    void lightTxLamp();
    void lampTimerFired();

    PacketLog &m_log;
    DeviceLink *m_tcpLink = nullptr;
    DeviceLink *m_serialLink = nullptr;
    std::array<quint16, BufferWords + 1> m_buffer{};
    PendingRequest m_pending;
    bool m_confirmed = false;
    bool m_skipConfirmation = false;
    bool m_txLamp = false;
    bool m_rxLamp = false;
    QTimer m_lampTimer;
    QList<EventWait *> m_waits; // nested waits, innermost last
};

// Sets SkipConfirmation for the lifetime of the guard, as the text senders do.
class SkipConfirmationScope
{
public:
    explicit SkipConfirmationScope(RegisterWriteService &service)
        : m_service(service)
    {
        m_service.setSkipConfirmation(true);
    }
    ~SkipConfirmationScope() { m_service.setSkipConfirmation(false); }
    SkipConfirmationScope(const SkipConfirmationScope &) = delete;
    SkipConfirmationScope &operator=(const SkipConfirmationScope &) = delete;

private:
    RegisterWriteService &m_service;
};
