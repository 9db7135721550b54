#include "udpendpoint.h"

#include "lan/udpreaderthread.h"

// Qt
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>
// std
#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcLan, "kalmo.lan", QtInfoMsg)

UdpEndpoint::UdpEndpoint(QObject *parent)
    : QObject(parent)
{
    m_takeTimer.setSingleShot(true);
    m_takeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_takeTimer, &QTimer::timeout, this, &UdpEndpoint::readPending);
}

UdpEndpoint::~UdpEndpoint() = default;

bool UdpEndpoint::listen(quint16 port)
{
    if (isOpen() && m_port == port)
        return true;
    close();
    if (m_ownThread) {
        auto reader = std::make_unique<UdpReaderThread>();
        if (!reader->bind(port, ReceiveBufferBytes, &m_error)) {
            qCWarning(lcLan).noquote() << "UDP port" << port << ":" << m_error;
            return false;
        }
        connect(reader.get(), &UdpReaderThread::datagramsWaiting, this, &UdpEndpoint::readPending);
        m_reader = std::move(reader);
        m_port = port;
        return true;
    }
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpEndpoint::readPending);
    // Address sharing lets the configurator and a simulator on the same computer
    // both hear the broadcasts.
    if (!m_socket->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        m_error = m_socket->errorString();
        qCWarning(lcLan).noquote() << "UDP port" << port << ":" << m_error;
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    // A module forwarding heavy traffic can send faster in a burst than one turn
    // of the event loop takes; a roomier buffer keeps those datagrams meanwhile.
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(ReceiveBufferBytes));
    m_port = port;
    return true;
}

bool UdpEndpoint::openSender()
{
    if (isOpen())
        return true;
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpEndpoint::readPending);
    if (!m_socket->bind(QHostAddress::AnyIPv4, 0)) {
        m_error = m_socket->errorString();
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    m_port = 0;
    return true;
}

bool UdpEndpoint::broadcast(const QByteArray &payload, quint16 port)
{
    if (!isOpen() && !openSender())
        return false;
    const qint64 sent = m_socket->writeDatagram(payload, QHostAddress::Broadcast, port);
    if (sent != payload.size()) {
        m_error = m_socket->errorString();
        qCWarning(lcLan).noquote() << "broadcast to port" << port << "failed:" << m_error;
        return false;
    }
    qCDebug(lcLan).noquote() << "broadcast" << payload.size() << "bytes to port" << port;
    return true;
}

void UdpEndpoint::hold()
{
    m_held = true;
}

void UdpEndpoint::release()
{
    m_held = false;
    // The system kept what arrived meanwhile; take it now rather than at the
    // next datagram.
    if (m_socket || m_reader)
        QMetaObject::invokeMethod(this, &UdpEndpoint::readPending, Qt::QueuedConnection);
}

void UdpEndpoint::close()
{
    if (m_reader) {
        m_reader->disconnect(this);
        m_reader.reset();
        m_backlog.clear();
        m_backlogAt = 0;
        m_takeTimer.stop();
        m_lastTake.invalidate();
        m_held = false;
        return;
    }
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->close();
    m_socket->deleteLater();
    m_socket = nullptr;
    m_held = false;
}

bool UdpEndpoint::isOpen() const
{
    if (m_reader)
        return true;
    return m_socket != nullptr && m_socket->state() == QAbstractSocket::BoundState;
}

quint16 UdpEndpoint::localPort() const
{
    if (m_reader)
        return m_reader->localPort();
    return m_socket ? m_socket->localPort() : 0;
}

void UdpEndpoint::readPending()
{
    if (m_reader) {
        if (m_held)
            return;
        // Everything waiting comes over at once, so the reader is never kept
        // waiting; a backlog is then worked off here over several turns, so the
        // window keeps answering.
        if (m_backlogAt >= m_backlog.size()) {
            if (m_lastTake.isValid() && !m_lastTake.hasExpired(TakeIntervalMs)) {
                if (!m_takeTimer.isActive())
                    m_takeTimer.start(int(std::max<qint64>(0, TakeIntervalMs - m_lastTake.elapsed())));
                return;
            }
            m_backlog = m_reader->take(std::numeric_limits<qsizetype>::max(), nullptr);
            m_backlogAt = 0;
            m_lastTake.start();
        }
        const qsizetype end = std::min(m_backlog.size(), m_backlogAt + ThreadDatagramsPerTurn);
        for (; m_backlogAt < end && m_reader && !m_held; ++m_backlogAt) {
            const QNetworkDatagram &datagram = m_backlog.at(m_backlogAt);
            Q_EMIT datagramReceived(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
        }
        const bool more = m_backlogAt < m_backlog.size() || (m_reader && m_reader->hasWaiting());
        if (more && m_reader && !m_held && !m_readQueued) {
            m_readQueued = true;
            QMetaObject::invokeMethod(this, [this] {
                m_readQueued = false;
                readPending();
            }, Qt::QueuedConnection);
        }
        return;
    }
    // A steady flood must not hold the event loop: after a handful the rest
    // waits for the next turn, so the window keeps painting and answering.
    for (int taken = 0; m_socket && !m_held && m_socket->hasPendingDatagrams(); ++taken) {
        if (taken == DatagramsPerTurn) {
            if (!m_readQueued) {
                m_readQueued = true;
                QMetaObject::invokeMethod(this, [this] {
                    m_readQueued = false;
                    readPending();
                }, Qt::QueuedConnection);
            }
            return;
        }
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        Q_EMIT datagramReceived(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

#include "moc_udpendpoint.cpp"
