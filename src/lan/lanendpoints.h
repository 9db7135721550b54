#pragma once

#include "lan/udpendpoint.h"

// Qt
#include <QObject>

// The three UDP endpoints of the LAN side: the discovery listener (port 60000)
// and the feed listener (port 60001), open from start, and the command sender
// that broadcasts every command to port 60000.
class LanEndpoints : public QObject
{
    Q_OBJECT
public:
    explicit LanEndpoints(QObject *parent = nullptr);

    UdpEndpoint &discoveryListener() { return m_discovery; }
    UdpEndpoint &feedListener() { return m_feed; }
    UdpEndpoint &commandSender() { return m_sender; }

    // (Re)opens both listeners; a port the system refuses is reported by listenFailed.
    void openListeners();

public: // commands
    // Three sends 5 ms and 8 ms apart with the discovery listener (and the feed
    // listener when alsoFeed) held meanwhile. Returns false when a send failed:
    // the burst stops there, the listeners are released all the same and
    // sendFailed carries the error.
    bool CommandBurst(const QByteArray &payload, bool alsoFeed);
    // One send with the discovery listener held meanwhile.
    bool SingleBroadcast(const QByteArray &payload);

    // True for a datagram this program's own sender broadcast and the system
    // looped back to a listener.
    bool isOwnDatagram(const QHostAddress &sender, quint16 senderPort) const;

Q_SIGNALS:
    void commandSent(const QByteArray &payload);
    void sendFailed(const QString &error);
    void listenFailed(const QString &error);

private:
    bool sendTimes(const QByteArray &payload, bool alsoFeed, int times);
    void reopen(bool alsoFeed);

    UdpEndpoint m_discovery;
    UdpEndpoint m_feed;
    UdpEndpoint m_sender;
    quint16 m_lastSenderPort = 0;
};
