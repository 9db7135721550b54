#pragma once

#include "base/statuscolour.h"
#include "link/devicelink.h"
#include "link/tcpclientendpoint.h"
#include "link/traffic.h"

// Qt
#include <QObject>

class PacketLog;
class RegisterWriteService;

// The Modbus TCP connection to a module, port 503: connecting and closing, the
// status texts of its states, and the reading of the module's responses, which
// confirm the write service's pending request as the serial replies do.
class TcpLink : public QObject, public DeviceLink
{
    Q_OBJECT
public:
    static constexpr quint16 ModbusPort = 503;

    TcpLink(PacketLog &log, RegisterWriteService &writer, QObject *parent = nullptr);
    ~TcpLink() override;

public: // DeviceLink: open only while connected
    bool isLinkOpen() const override { return state() == TcpLinkState::Connected; }
    bool sendFrame(const QByteArray &frame) override;

public: // the connection
    // address in dotted decimal; the description names the module in the status.
    void connectTo(const QString &address, const QString &description);
    // Closes from the event queue; the closed event follows.
    void closeLater();
    TcpLinkState state() const { return m_endpoint.state(); }
    TcpClientEndpoint &endpoint() { return m_endpoint; }
    // "Próba połączenia modbusTCP ...", "Połączenie modbusTCP: ..." or "BRAK POŁĄCZENIA".
    const StatusField &status() const { return m_status; }

public: // responses
    void HandleTcpReceive(const QByteArray &bytes);
    qsizetype pendingBytes() const { return m_readBuffer.size(); }

Q_SIGNALS:
    void stateChanged(TcpLinkState state);
    void statusChanged(const StatusField &status);
    void traffic(const TrafficRecord &record);

private:
    void connectedEvent(int error);
    void closedEvent(int error);
    void setStatus(const StatusField &status);

    PacketLog &m_log;
    RegisterWriteService &m_writer;
    TcpClientEndpoint m_endpoint;
    QByteArray m_readBuffer;
    QString m_description;
    StatusField m_status{QStringLiteral("BRAK POŁĄCZENIA"), StatusColour::ButtonFace, false};
};
