/*
 * Opens a pseudo-terminal pair, keeps both ends, and moves bytes through the non-blocking master
 * end with socket notifiers. readable drains everything available and emits it as one received
 * chunk. write queues bytes and writes as much as the master accepts, leaving the rest in
 * m_unwritten and enabling the write notifier until the queue is empty. Bytes written before a
 * successful open stay queued and go out with the first write after it.
 */
#include "ptymaster.h"

// Qt
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#endif

PtyMaster::PtyMaster(QObject *parent)
    : QObject(parent)
{
}

PtyMaster::~PtyMaster()
{
    delete m_readNotifier;
    delete m_writeNotifier;
#ifdef Q_OS_UNIX
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
#endif
}

bool PtyMaster::open(QString *errorText)
{
#ifdef Q_OS_UNIX
    // Builds the error text from errno at the step that failed, e.g. "grantpt: <reason>", and
    // returns false so each check can return it directly. A master opened before a later failure
    // is closed by the destructor.
    auto fail = [&](const char *step) {
        if (errorText)
            *errorText = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    if (::grantpt(m_master) != 0)
        return fail("grantpt");
    if (::unlockpt(m_master) != 0)
        return fail("unlockpt");
    const char *name = ::ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_slavePath = QString::fromLocal8Bit(name);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);

    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0)
        return fail("open slave");
    // Raw from the start: no echo of the replies back to us, no line editing, all
    // 256 byte values unchanged, whoever opens the slave.
    termios mode{};
    if (::tcgetattr(m_slave, &mode) == 0) {
        ::cfmakeraw(&mode);
        ::tcsetattr(m_slave, TCSANOW, &mode);
    }

    // These notifiers depend on the O_NONBLOCK set above, so readable and writable can loop until
    // the kernel has no more to give or take without stalling the event loop.
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyMaster::readable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // A master with room to write is almost always writable, so this notifier stays off except
    // while bytes are waiting.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyMaster::writable);
    return true;
#else
    if (errorText)
        *errorText = QStringLiteral("pseudo-terminals need a Unix system; use --device");
    return false;
#endif
}

void PtyMaster::readable()
{
#ifdef Q_OS_UNIX
    QByteArray bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A read of zero bytes also ends the loop, and bytes from several reads go out together as
        // one received chunk.
        break; // EAGAIN: all read for now
    }
    if (!bytes.isEmpty())
        Q_EMIT received(bytes);
#endif
}

void PtyMaster::write(const QByteArray &bytes)
{
    m_unwritten.append(bytes);
    writable();
}

void PtyMaster::writable()
{
#ifdef Q_OS_UNIX
    while (!m_unwritten.isEmpty()) {
        const ssize_t n = ::write(m_master, m_unwritten.constData(), size_t(m_unwritten.size()));
        if (n > 0) {
            // A partial write removes only the n bytes taken from the front; on EAGAIN the rest
            // stays queued for the write notifier.
            m_unwritten.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // The check covers calls made before open, when no notifier exists yet.
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_unwritten.isEmpty());
#endif
}

#include "moc_ptymaster.cpp"
