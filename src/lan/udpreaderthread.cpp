/*
 * Reads UDP datagrams on a thread of its own and queues them for the endpoint's thread. A worker
 * object moved to that thread owns the socket. Every datagram read is appended to m_waiting under
 * m_mutex, and datagramsWaiting is emitted only when that list goes from empty to non-empty. On
 * Linux the socket is a raw descriptor read in batches with recvmmsg, woken by a QSocketNotifier;
 * elsewhere a QUdpSocket is used. take and hasWaiting lock the mutex, so they can be called from
 * the endpoint's thread.
 */
#include "udpreaderthread.h"

// Qt
#include <QSocketNotifier>
#include <QThread>
#include <QUdpSocket>
#include <QVariant>
// std
#include <vector>

#ifdef Q_OS_LINUX
// POSIX
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Datagrams taken with one call, and the room for each: enough for the largest
// the program reads (2001 bytes); a longer one arrives cut, and marked so.
constexpr int Batch = 64;
// Together with Batch, this gives 64 × 2048 = 131072 bytes of receive buffer per reading thread.
constexpr int Room = 2048;
} // namespace
#endif

UdpReaderThread::UdpReaderThread(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_worker(new QObject)
{
    m_thread->setObjectName(QStringLiteral("udp-reader"));
    // Lambdas queued to the worker, and the signals of objects created inside them, run on the
    // reader thread.
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

UdpReaderThread::~UdpReaderThread()
{
    QObject *worker = m_worker;
    QUdpSocket *socket = m_socket;
    // Socket, notifier and descriptor are destroyed on the thread that made them, and the call
    // blocks until that is done. It must therefore not run on the reader thread, where a blocking
    // queued call would wait on itself.
    QMetaObject::invokeMethod(worker, [this, worker, socket] {
        delete socket;
#ifdef Q_OS_LINUX
        delete m_notifier;
        if (m_fd >= 0)
            ::close(m_fd);
#endif
        delete worker;
    }, Qt::BlockingQueuedConnection);
    // The thread is stopped and joined only after the worker is gone.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool UdpReaderThread::bind(quint16 port, int receiveBufferBytes, QString *error)
{
    bool bound = false;
    // The socket is made, bound and read on the reader thread.
    QMetaObject::invokeMethod(m_worker, [&] {
#ifdef Q_OS_LINUX
        bound = bindNative(port, receiveBufferBytes, error);
        // On Linux the early return means the QUdpSocket path below never runs.
        return;
#endif
        auto *socket = new QUdpSocket;
        if (!socket->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            if (error)
                *error = socket->errorString();
            delete socket;
            return;
        }
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(receiveBufferBytes));
        // The socket is used as the connection's context, so readAll runs on the reader thread
        // where the socket lives.
        connect(socket, &QUdpSocket::readyRead, socket, [this] { readAll(); });
        m_socket = socket;
        m_port = socket->localPort();
        bound = true;
    }, Qt::BlockingQueuedConnection);
    return bound;
}

void UdpReaderThread::readAll()
{
    QList<QNetworkDatagram> batch;
    while (m_socket->hasPendingDatagrams()) {
        QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        batch.append(std::move(datagram));
        // Every 64 datagrams are handed to the shared list at once, so the endpoint can begin
        // taking them during a long burst. store leaves batch empty for reuse.
        if (batch.size() == 64)
            store(batch);
    }
    // Passes on the remainder, fewer than 64. If store has just run, the batch is empty and store
    // ignores it.
    store(batch);
}

void UdpReaderThread::store(QList<QNetworkDatagram> &batch)
{
    if (batch.isEmpty())
        return;
    bool wasEmpty = false;
    {
        QMutexLocker lock(&m_mutex);
        // Only a batch landing in an empty list signals, so there is at most one pending signal
        // per drain by take.
        wasEmpty = m_waiting.isEmpty();
        m_waiting.append(std::move(batch));
    }
    // The list is cleared after the move so that the caller's batch is known to be empty for
    // reuse.
    batch.clear();
    if (wasEmpty)
        Q_EMIT datagramsWaiting();
}

#ifdef Q_OS_LINUX
// Qt reads one datagram per three system calls; a flood is better taken many
// at a time. The socket is set up as Qt would (address shared with other
// programs on this computer, which is SO_REUSEADDR here).
bool UdpReaderThread::bindNative(quint16 port, int receiveBufferBytes, QString *error)
{
    // Non-blocking, so recvmmsg never stalls the thread. Close-on-exec keeps the descriptor out of
    // child processes.
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // A failure in socket, setsockopt or bind takes the same path, and errno comes from the call
    // that failed.
    if (m_fd < 0 || ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return false;
    }
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    m_port = port;
    // The notifier is created inside bind's queued call, on the reader thread, so activated fires
    // there.
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { readNative(); });
    return true;
}

void UdpReaderThread::readNative()
{
    // The buffer is allocated once per thread and reused for every call.
    static thread_local std::vector<char> room(std::size_t(Batch) * Room);
    mmsghdr messages[Batch];
    iovec parts[Batch];
    sockaddr_in senders[Batch];
    for (;;) {
        // The headers are reset before each call, because recvmmsg rewrites msg_len, msg_flags and
        // msg_namelen.
        for (int i = 0; i < Batch; ++i) {
            parts[i] = {room.data() + std::size_t(i) * Room, Room};
            messages[i] = {};
            messages[i].msg_hdr.msg_iov = &parts[i];
            messages[i].msg_hdr.msg_iovlen = 1;
            messages[i].msg_hdr.msg_name = &senders[i];
            messages[i].msg_hdr.msg_namelen = sizeof senders[i];
        }
        const int count = ::recvmmsg(m_fd, messages, Batch, MSG_DONTWAIT, nullptr);
        // A result of 0, or -1 once the queue is drained, ends the read until the notifier fires
        // again.
        if (count <= 0)
            return;
        QList<QNetworkDatagram> batch;
        batch.reserve(count);
        for (int i = 0; i < count; ++i) {
            // A datagram cut to the room is longer than anything the program
            // reads: keep it longer than that, so it is refused as it should be.
            const qsizetype size = (messages[i].msg_hdr.msg_flags & MSG_TRUNC) ? Room : qsizetype(messages[i].msg_len);
            QNetworkDatagram datagram(QByteArray(static_cast<const char *>(parts[i].iov_base), size));
            datagram.setSender(QHostAddress(ntohl(senders[i].sin_addr.s_addr)), ntohs(senders[i].sin_port));
            batch.append(std::move(datagram));
        }
        store(batch);
        // A full batch of 64 may mean more datagrams are waiting, so the loop asks again; fewer
        // means the queue was emptied.
        if (count < Batch)
            return;
    }
}
#endif

bool UdpReaderThread::hasWaiting()
{
    QMutexLocker lock(&m_mutex);
    return !m_waiting.isEmpty();
}

QList<QNetworkDatagram> UdpReaderThread::take(qsizetype max, bool *more)
{
    QMutexLocker lock(&m_mutex);
    QList<QNetworkDatagram> taken;
    // Taking everything swaps the list out without copying. A partial take copies the first max
    // datagrams and then removes them.
    if (m_waiting.size() <= max) {
        taken.swap(m_waiting);
    } else {
        taken = m_waiting.mid(0, max);
        m_waiting.remove(0, max);
    }
    // more is optional. The endpoint passes nullptr and asks hasWaiting instead.
    if (more)
        *more = !m_waiting.isEmpty();
    return taken;
}

#include "moc_udpreaderthread.cpp"
