#include "eventwait.h"

// Qt
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

EventWait::EventWait(QObject *parent)
    : QObject(parent)
{
}

EventWait::~EventWait()
{
    if (m_loop)
        m_loop->quit();
}

bool EventWait::run(int timeoutMs)
{
    if (m_woken)
        return true; // woken before it began
    if (QCoreApplication::closingDown())
        return false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may end an 800 ms wait up to 5 % early.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The program is ending: let every wait return at once.
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    m_loop = &loop;
    if (timeoutMs >= 0)
        timer.start(timeoutMs);
    loop.exec();
    m_loop = nullptr;
    return m_woken;
}

void EventWait::wake()
{
    m_woken = true;
    if (m_loop)
        m_loop->quit();
}

void EventWait::pause(int ms)
{
    EventWait wait;
    wait.run(ms);
}

#include "moc_eventwait.cpp"
