#pragma once

// Qt
#include <QObject>

class QSocketNotifier;

// Turns SIGINT, SIGTERM and SIGHUP into quitRequested and SIGUSR1 into
// dumpRequested, delivered by the event loop (a self-pipe), so the simulator can
// save its memory on the way out and on request.
class ExitSignals : public QObject
{
    Q_OBJECT
public:
    explicit ExitSignals(QObject *parent = nullptr);
    ~ExitSignals() override;

Q_SIGNALS:
    void quitRequested();
    void dumpRequested();

private:
    void readable();

    QSocketNotifier *m_notifier = nullptr;
};
