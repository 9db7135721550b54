#pragma once

// Qt
#include <QList>
#include <QMutex>
#include <QNetworkDatagram>
#include <QObject>

class QThread;
class QUdpSocket;

// A UDP listener that reads on a thread of its own. Whatever the window's thread
// is busy with (painting, a modal box, a pumped wait), datagrams are taken off
// the system's small receive buffer at once and wait here until the owner takes
// them, so a module forwarding heavy traffic loses nothing to a busy window.
class UdpReaderThread : public QObject
{
    Q_OBJECT
public:
    explicit UdpReaderThread(QObject *parent = nullptr);
    ~UdpReaderThread() override; // stops the thread and closes the socket

    // Binds to the port on all IPv4 interfaces, shared with other programs; false
    // with the reason in error when the system refuses.
    bool bind(quint16 port, int receiveBufferBytes, QString *error);
    quint16 localPort() const { return m_port; }

    // Takes up to max waiting datagrams, oldest first; more tells whether some
    // are left.
    QList<QNetworkDatagram> take(qsizetype max, bool *more);
    bool hasWaiting();

Q_SIGNALS:
    // Datagrams wait where none did before; delivered on the owner's thread.
    void datagramsWaiting();

private:
    // On the reader thread.
    void readAll();
#ifdef Q_OS_LINUX
    bool bindNative(quint16 port, int receiveBufferBytes, QString *error);
    void readNative();
    int m_fd = -1;
    class QSocketNotifier *m_notifier = nullptr;
#endif
    void store(QList<QNetworkDatagram> &batch);

    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr;    // lives on m_thread: the context of what runs there
    QUdpSocket *m_socket = nullptr; // lives on m_thread
    quint16 m_port = 0;
    QMutex m_mutex;
    QList<QNetworkDatagram> m_waiting;
};
