/*
 * Unix signals reach the event loop through a self-pipe: the handler writes the signal number as
 * one byte into the pipe, and a socket notifier on the read end calls readable, which turns each
 * byte into dumpRequested or quitRequested. The pipe is created once and shared by every instance;
 * the destructor puts the default actions back.
 */
#include "exitsignals.h"

// Qt
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int pipeEnds[2] = {-1, -1};

// Only write() runs inside the handler, since it is one of the few calls allowed in a signal
// handler.
void onSignal(int number)
{
    const char code = char(number);
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &code, 1);
}
} // namespace
#endif

ExitSignals::ExitSignals(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_UNIX
    // If the pipe cannot be made, no handler is installed and the signals keep their default
    // actions.
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        ::sigaction(number, &action, nullptr);
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ExitSignals::readable);
#endif
}

ExitSignals::~ExitSignals()
{
#ifdef Q_OS_UNIX
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        ::sigaction(number, &action, nullptr);
#endif
}

void ExitSignals::readable()
{
#ifdef Q_OS_UNIX
    char code = 0;
    // The read end is non-blocking, so the loop ends once the pipe is empty, and several signals
    // that arrive before it runs each give their own emission.
    while (::read(pipeEnds[0], &code, 1) == 1) {
        if (code == SIGUSR1)
            Q_EMIT dumpRequested();
        else
            Q_EMIT quitRequested();
    }
#endif
}

#include "moc_exitsignals.cpp"
