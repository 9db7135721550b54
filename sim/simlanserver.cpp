#include "simlanserver.h"

// Qt
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace {
QHostAddress hostAddress(const SimLanModule::Address &a)
{
    return QHostAddress(quint32(a[0]) << 24 | quint32(a[1]) << 16 | quint32(a[2]) << 8 | a[3]);
}

QString macText(const QByteArray &mac)
{
    return QString::fromLatin1(mac.toHex(':').toUpper());
}
} // namespace

SimLanServer::SimLanServer(QList<SimLanModule> modules, QObject *parent)
    : QObject(parent)
    , m_modules(std::move(modules))
{
}

SimLanServer::~SimLanServer() = default;

bool SimLanServer::start(QString &error)
{
    m_listener = new QUdpSocket(this);
    // Shared, so a configurator on this computer can listen on the same port.
    if (!m_listener->bind(QHostAddress::AnyIPv4, DiscoveryPort,
                          QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        error = QStringLiteral("UDP port %1: %2").arg(DiscoveryPort).arg(m_listener->errorString());
        return false;
    }
    connect(m_listener, &QUdpSocket::readyRead, this, &SimLanServer::readCommands);

    const QList<QHostAddress> local = QNetworkInterface::allAddresses();
    for (const SimLanModule &module : std::as_const(m_modules)) {
        auto *sender = new QUdpSocket(this);
        const QHostAddress own = hostAddress(module.ip);
        // A module whose address this computer lacks still answers, from any address.
        const QHostAddress from = local.contains(own) ? own : QHostAddress(QHostAddress::AnyIPv4);
        if (!sender->bind(from, 0)) {
            error = QStringLiteral("module %1: %2").arg(macText(module.mac), sender->errorString());
            return false;
        }
        m_senders.append(sender);
        Q_EMIT event(QStringLiteral("module %1 at %2 answers from %3")
                         .arg(macText(module.mac), own.toString(), from.toString()));
    }
    return true;
}

bool SimLanServer::isOwn(const QHostAddress &sender, quint16 port) const
{
    for (const QUdpSocket *socket : m_senders) {
        if (socket->localPort() == port)
            return QNetworkInterface::allAddresses().contains(QHostAddress(sender.toIPv4Address()));
    }
    return false;
}

void SimLanServer::readCommands()
{
    while (m_listener->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_listener->receiveDatagram();
        if (!datagram.isValid() || isOwn(datagram.senderAddress(), quint16(datagram.senderPort())))
            continue;
        const QByteArray bytes = datagram.data();
        for (int i = 0; i < m_modules.size(); ++i) {
            SimLanModule &module = m_modules[i];
            const bool save = simIsSaveFor(module, bytes);
            const QList<QByteArray> replies = simHandleLanDatagram(module, bytes);
            if (save) {
                Q_EMIT event(QStringLiteral("module %1 saved ip=%2 mask=%3 gateway=%4 desc=\"%5\"")
                                 .arg(macText(module.mac), hostAddress(module.ip).toString(),
                                      hostAddress(module.mask).toString(), hostAddress(module.gateway).toString(),
                                      QString::fromLatin1(module.description).trimmed()));
            }
            answer(i, replies);
        }
    }
}

void SimLanServer::answer(int index, const QList<QByteArray> &replies)
{
    for (const QByteArray &reply : replies) {
        const qint64 sent = m_senders[index]->writeDatagram(reply, QHostAddress::Broadcast, DiscoveryPort);
        Q_EMIT event(sent == reply.size()
                         ? QStringLiteral("module %1 answered (%2 bytes)").arg(macText(m_modules[index].mac)).arg(reply.size())
                         : QStringLiteral("module %1 could not answer: %2")
                               .arg(macText(m_modules[index].mac), m_senders[index]->errorString()));
    }
}
