#pragma once

#include "link/devicelink.h"
#include "link/tcpclientendpoint.h"

// Qt
#include <QObject>
#include <QTimer>

class LanModules;
class PacketLog;
class ProgramState;
class RegisterWriteService;

// The Modbus TCP connection to the module picked in the module table, port 503:
// the connect button's work, the status texts of its states, and the reading of
// the module's responses, which confirm the write service's pending request as
// the serial replies do.
class TcpLink : public QObject, public DeviceLink
{
    Q_OBJECT
public:
    static constexpr quint16 ModbusPort = 503;
    static constexpr int SearchDelayMs = 500;
    static inline const QString StartCaption = QStringLiteral("    POŁĄCZ Z WYBRANYM MODUŁEM");

    TcpLink(ProgramState &state, PacketLog &log, RegisterWriteService &writer, LanModules &lan,
            QObject *parent = nullptr);
    ~TcpLink() override;

public: // DeviceLink: open only while connected
    bool isLinkOpen() const override { return state() == TcpLinkState::Connected; }
    void sendFrame(const QByteArray &frame) override;

public: // the connect button
    void connectOrDisconnect();
    TcpLinkState state() const { return m_endpoint.state(); }
    QString caption() const { return m_caption; }
    // The connected look of the page: lime selection panel, bold labels and the
    // group "Odnajdywanie modułu: ".
    bool connectedShown() const { return m_connectedShown; }
    TcpClientEndpoint &endpoint() { return m_endpoint; }
    QTimer &searchTimer() { return m_searchTimer; }

public: // responses
    void HandleTcpReceive(const QByteArray &bytes);
    qsizetype pendingBytes() const { return m_readBuffer.size(); }

Q_SIGNALS:
    void message(const QString &text);
    void viewChanged();

private:
    void connectedEvent(int error);
    void closedEvent(int error);
    void setView(const QString &caption, bool connectedShown);

    ProgramState &m_state;
    PacketLog &m_log;
    RegisterWriteService &m_writer;
    LanModules &m_lan;
    TcpClientEndpoint m_endpoint;
    QTimer m_searchTimer;
    QByteArray m_readBuffer;
    QString m_description;
    QString m_caption = StartCaption;
    bool m_connectedShown = false;
};
