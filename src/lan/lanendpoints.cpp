#include "lanendpoints.h"

#include "base/pumpedpause.h"

// Qt
#include <QNetworkInterface>

namespace {
// The pauses between the three copies of a command, in milliseconds.
constexpr int FirstPauseMs = 5;
constexpr int SecondPauseMs = 8;
} // namespace

LanEndpoints::LanEndpoints(QObject *parent)
    : QObject(parent)
{
    // A module that records may forward faster than the window can look.
    m_feed.setReadsOnOwnThread(true);
    openListeners();
}

void LanEndpoints::openListeners()
{
    for (auto [endpoint, port] : {std::pair{&m_discovery, UdpEndpoint::DiscoveryPort},
                                  std::pair{&m_feed, UdpEndpoint::FeedPort}}) {
        if (!endpoint->listen(port))
            Q_EMIT listenFailed(endpoint->errorString());
    }
}

bool LanEndpoints::CommandBurst(const QByteArray &payload, bool alsoFeed)
{
    return sendTimes(payload, alsoFeed, 3);
}

bool LanEndpoints::SingleBroadcast(const QByteArray &payload)
{
    return sendTimes(payload, false, 1);
}

bool LanEndpoints::sendTimes(const QByteArray &payload, bool alsoFeed, int times)
{
    // The listeners are held rather than closed: a module answers the first copy
    // within a millisecond, often before a closed listener could be bound again,
    // and its answer would be lost. Our own copies, looped back to the held
    // listener, are told apart afterwards by their sender port.
    m_discovery.hold();
    if (alsoFeed)
        m_feed.hold();
    const int pauses[] = {FirstPauseMs, SecondPauseMs};
    bool sent = true;
    for (int i = 0; i < times && sent; ++i) {
        if (i > 0)
            PumpedPause(pauses[i - 1]);
        sent = m_sender.broadcast(payload, UdpEndpoint::DiscoveryPort);
        if (sent)
            Q_EMIT commandSent(payload);
        if (m_sender.localPort() != 0)
            m_lastSenderPort = m_sender.localPort();
    }
    reopen(alsoFeed);
    if (!sent)
        Q_EMIT sendFailed(m_sender.errorString());
    return sent;
}

void LanEndpoints::reopen(bool alsoFeed)
{
    m_discovery.release();
    if (alsoFeed)
        m_feed.release();
    // A listener the system refused at start gets another chance with every command.
    openListeners();
}

bool LanEndpoints::isOwnDatagram(const QHostAddress &sender, quint16 senderPort) const
{
    if (m_lastSenderPort == 0 || senderPort != m_lastSenderPort)
        return false;
    const QHostAddress ipv4(sender.toIPv4Address());
    return QNetworkInterface::allAddresses().contains(ipv4);
}

#include "moc_lanendpoints.cpp"
