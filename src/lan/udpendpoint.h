#pragma once

// Qt
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>
#include <QTimer>
// std
#include <memory>

class QUdpSocket;
class UdpReaderThread;

// One UDP socket of the program: either a listener on a fixed port of every
// interface, shared with other programs on this computer (kalmo-sim among them),
// or the broadcasting sender on a port the system picks.
class UdpEndpoint : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DiscoveryPort = 60000;
    static constexpr quint16 FeedPort = 60001;
    static constexpr int ReceiveBufferBytes = 4 * 1024 * 1024; // the system may grant less
    static constexpr int DatagramsPerTurn = 256;
    // Datagrams read on a thread of their own are handed out in bigger batches.
    static constexpr int ThreadDatagramsPerTurn = 2048;
    // ... and taken from that thread at most this often: under a flood the
    // endpoint's thread wakes a few hundred times a second instead of for every
    // few datagrams, and leaves the processor to the reader and the sender. The
    // first datagram after a quiet spell is taken at once.
    static constexpr int TakeIntervalMs = 5;

    explicit UdpEndpoint(QObject *parent = nullptr);
    ~UdpEndpoint() override;

public: // listener
    // A listener that may be flooded reads on a thread of its own (see
    // UdpReaderThread); set before listen(). Datagrams still arrive here, on the
    // endpoint's thread.
    void setReadsOnOwnThread(bool own) { m_ownThread = own; }
    // Binds to the port on all IPv4 interfaces; false (with errorString) when the
    // system refuses. Opening an open listener keeps it as it is.
    bool listen(quint16 port);
    quint16 listenPort() const { return m_port; }
    // A held listener keeps its port but hands out nothing until it is released;
    // what arrived meanwhile comes out then. Unlike a close, no datagram that
    // arrives in between is lost.
    void hold();
    void release();
    bool isHeld() const { return m_held; }

public: // sender
    bool openSender();
    // Sends one datagram to 255.255.255.255:port; false with errorString on failure.
    bool broadcast(const QByteArray &payload, quint16 port);

public: // both
    void close();
    bool isOpen() const;
    quint16 localPort() const;
    QString errorString() const { return m_error; }

Q_SIGNALS:
    void datagramReceived(const QByteArray &bytes, const QHostAddress &sender, quint16 senderPort);

private:
    void readPending();

    QUdpSocket *m_socket = nullptr;
    std::unique_ptr<UdpReaderThread> m_reader;
    QList<QNetworkDatagram> m_backlog; // taken from the reader, handed out from m_backlogAt
    qsizetype m_backlogAt = 0;
    QElapsedTimer m_lastTake;
    QTimer m_takeTimer; // the next take, while the interval since the last runs
    bool m_ownThread = false;
    quint16 m_port = 0;
    bool m_held = false;
    bool m_readQueued = false;
    QString m_error;
};
