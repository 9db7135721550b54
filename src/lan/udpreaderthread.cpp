#include "udpreaderthread.h"

// Qt
#include <QThread>
#include <QUdpSocket>
#include <QVariant>

UdpReaderThread::UdpReaderThread(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_worker(new QObject)
{
    m_thread->setObjectName(QStringLiteral("udp-reader"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

UdpReaderThread::~UdpReaderThread()
{
    QObject *worker = m_worker;
    QUdpSocket *socket = m_socket;
    QMetaObject::invokeMethod(worker, [worker, socket] {
        delete socket;
        delete worker;
    }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool UdpReaderThread::bind(quint16 port, int receiveBufferBytes, QString *error)
{
    bool bound = false;
    // The socket is made, bound and read on the reader thread.
    QMetaObject::invokeMethod(m_worker, [&] {
        auto *socket = new QUdpSocket;
        if (!socket->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            if (error)
                *error = socket->errorString();
            delete socket;
            return;
        }
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(receiveBufferBytes));
        connect(socket, &QUdpSocket::readyRead, socket, [this] { readAll(); });
        m_socket = socket;
        m_port = socket->localPort();
        bound = true;
    }, Qt::BlockingQueuedConnection);
    return bound;
}

void UdpReaderThread::readAll()
{
    while (m_socket->hasPendingDatagrams()) {
        QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        bool wasEmpty = false;
        {
            QMutexLocker lock(&m_mutex);
            wasEmpty = m_waiting.isEmpty();
            m_waiting.append(std::move(datagram));
        }
        if (wasEmpty)
            Q_EMIT datagramsWaiting();
    }
}

QList<QNetworkDatagram> UdpReaderThread::take(qsizetype max, bool *more)
{
    QMutexLocker lock(&m_mutex);
    QList<QNetworkDatagram> taken;
    if (m_waiting.size() <= max) {
        taken.swap(m_waiting);
    } else {
        taken = m_waiting.mid(0, max);
        m_waiting.remove(0, max);
    }
    if (more)
        *more = !m_waiting.isEmpty();
    return taken;
}
