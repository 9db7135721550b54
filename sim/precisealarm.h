#pragma once

// Qt
#include <QObject>
#include <QTimer>

class QSocketNotifier;

// A one-shot alarm at an absolute time of the monotonic clock, in nanoseconds.
// A frame at 115200 Bd lasts well under a millisecond per byte, so the wire
// emulation needs more than QTimer's whole milliseconds: on Linux a timerfd
// served by the event loop gives that without spinning; elsewhere a precise
// QTimer rounded up to the next millisecond stands in.
class PreciseAlarm : public QObject
{
    Q_OBJECT
public:
    explicit PreciseAlarm(QObject *parent = nullptr);
    ~PreciseAlarm() override;

    static qint64 nowNs();

    void startAt(qint64 monotonicNs);
    void stop();

Q_SIGNALS:
    void fired();

private:
    void timerReadable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_fallback;
};
