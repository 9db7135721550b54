/*
 * Wraps a QTcpSocket, owned as a child, and turns its state changes into connected and closed
 * signals while forwarding every readable chunk. m_wasOpen marks an attempt the caller started
 * that has not yet been reported closed. It limits each attempt to one closed signal and lets
 * state() report Connecting while the socket is still unconnected.
 */
#include "tcpclientendpoint.h"

// Qt
#include <QTcpSocket>

TcpClientEndpoint::TcpClientEndpoint(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::stateChanged, this, &TcpClientEndpoint::socketStateChanged);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { Q_EMIT dataReceived(m_socket->readAll()); });
}

TcpClientEndpoint::~TcpClientEndpoint()
{
    // Disconnected first, so the abort below cannot emit closed into an object being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

void TcpClientEndpoint::connectTo(const QString &address, quint16 port)
{
    m_address = address;
    m_port = port;
    // The abort comes before m_wasOpen is set, so an earlier connection reports its close under
    // its own flag and the new attempt starts from an unconnected socket.
    m_socket->abort();
    m_wasOpen = true;
    m_socket->connectToHost(address, port);
}

TcpLinkState TcpClientEndpoint::state() const
{
    switch (m_socket->state()) {
    case QAbstractSocket::ConnectedState: return TcpLinkState::Connected;
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState: return TcpLinkState::Connecting;
    // A closing socket still reads as Connected; the closed event comes only with
    // UnconnectedState.
    case QAbstractSocket::ClosingState: return m_wasOpen ? TcpLinkState::Connected : TcpLinkState::Closed;
    default: break;
    }
    // Unconnected with m_wasOpen set is an attempt not yet reported closed, so it counts as
    // Connecting.
    return m_wasOpen ? TcpLinkState::Connecting : TcpLinkState::Closed;
}

bool TcpClientEndpoint::send(const QByteArray &bytes)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    // queued is false when the socket took fewer bytes than it was given.
    const bool queued = m_socket->write(bytes) == bytes.size();
    // Out now rather than when the event loop next runs: the confirmation wait
    // starts at once.
    m_socket->flush();
    return queued;
}

void TcpClientEndpoint::closeLater()
{
    // closeNow runs from the event queue, after the current call has returned.
    QMetaObject::invokeMethod(this, &TcpClientEndpoint::closeNow, Qt::QueuedConnection);
}

void TcpClientEndpoint::closeNow()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        // A connect that had not started yet: still report the close.
        if (m_wasOpen) {
            m_wasOpen = false;
            Q_EMIT closed(0);
        }
        return;
    }
    // What send() took goes out before the connection is dropped.
    m_socket->flush();
    m_socket->abort();
}

void TcpClientEndpoint::socketStateChanged()
{
    switch (m_socket->state()) {
    case QAbstractSocket::ConnectedState:
        Q_EMIT connected(0);
        break;
    case QAbstractSocket::UnconnectedState:
        if (m_wasOpen) {
            m_wasOpen = false;
            // Codes shift by one so that 0 means no error: UnknownSocketError (-1) gives 0, and
            // ConnectionRefusedError (0) gives 1.
            const int error = m_socket->error() == QAbstractSocket::UnknownSocketError ? 0 : int(m_socket->error()) + 1;
            Q_EMIT closed(error);
        }
        break;
    default:
        break;
    }
}

#include "moc_tcpclientendpoint.cpp"
