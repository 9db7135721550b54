#include "precisealarm.h"

// Qt
#include <QSocketNotifier>
// std
#include <chrono>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

PreciseAlarm::PreciseAlarm(QObject *parent)
    : QObject(parent)
{
    m_fallback.setSingleShot(true);
    m_fallback.setTimerType(Qt::PreciseTimer);
    connect(&m_fallback, &QTimer::timeout, this, &PreciseAlarm::fired);
#ifdef Q_OS_LINUX
    // The kernel may otherwise let a timer of this process fire up to 50 us late.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    m_fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &PreciseAlarm::timerReadable);
    }
#endif
}

PreciseAlarm::~PreciseAlarm()
{
#ifdef Q_OS_LINUX
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

qint64 PreciseAlarm::nowNs()
{
    // steady_clock is CLOCK_MONOTONIC, the clock the timerfd runs on.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PreciseAlarm::startAt(qint64 monotonicNs)
{
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        // A zero it_value would disarm the timer: a time already past fires at once.
        const qint64 at = std::max<qint64>(monotonicNs, 1);
        itimerspec deadline{};
        deadline.it_value.tv_sec = time_t(at / 1'000'000'000);
        deadline.it_value.tv_nsec = long(at % 1'000'000'000);
        ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &deadline, nullptr);
        return;
    }
#endif
    const qint64 remainingNs = std::max<qint64>(0, monotonicNs - nowNs());
    m_fallback.start(int((remainingNs + 999'999) / 1'000'000));
}

void PreciseAlarm::stop()
{
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        const itimerspec disarmed{};
        ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &disarmed, nullptr);
    }
#endif
    m_fallback.stop();
}

void PreciseAlarm::timerReadable()
{
#ifdef Q_OS_LINUX
    quint64 expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
        return;
    Q_EMIT fired();
#endif
}

#include "moc_precisealarm.cpp"
