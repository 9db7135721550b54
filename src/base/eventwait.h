#pragma once

// Qt
#include <QObject>

class QEventLoop;
class QTimer;

// A wait that keeps the window alive: runs a nested event loop until wake() is
// called or the time runs out. Every pumped wait of the program goes through here,
// so there is no sleep-and-poll anywhere.
class EventWait : public QObject
{
    Q_OBJECT
public:
    explicit EventWait(QObject *parent = nullptr);
    ~EventWait() override;

    // Returns true when woken, false when the time ran out or the program is ending.
    // A negative time-out waits for the wake alone. Each EventWait is used once.
    bool run(int timeoutMs);
    void wake();
    bool isRunning() const { return m_loop != nullptr; }

    // A plain pause of ms milliseconds while events keep flowing.
    static void pause(int ms);

private:
    QEventLoop *m_loop = nullptr;
    bool m_woken = false;
};
