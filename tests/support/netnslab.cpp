/*
 * Builds a test network through netns-lab.sh, run under bash. The constructor first removes labs
 * left by dead test processes, then has the script bring up the namespaces and moves the calling
 * thread into the configurator's namespace. Programs started in module namespaces through "ip
 * netns exec" belong to the lab, which buffers each one's output. The destructor kills them,
 * returns the thread to its original namespace and has the script take everything down. Each name
 * starts with "kt<pid>x<counter>", so labs of one process and those of others are told apart.
 */
#include "netnslab.h"

// Qt
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
// POSIX
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#ifndef KALMO_NETNS_LAB_SCRIPT
#error "KALMO_NETNS_LAB_SCRIPT must name tests/support/netns-lab.sh"
#endif

namespace {
// Counts labs in this process, so the first lab's prefix ends in x1 and the next in x2.
int labCounter = 0;
}

NetnsLab::NetnsLab(int moduleNamespaces, Network network)
    : m_prefix(QStringLiteral("kt%1x%2").arg(QCoreApplication::applicationPid()).arg(++labCounter))
    , m_script(QStringLiteral(KALMO_NETNS_LAB_SCRIPT))
{
    removeLeftovers();
    const QString address = network == Isolated ? QStringLiteral("none")
                                                : QStringLiteral("%1/24").arg(QLatin1String(ConfiguratorAddress));
    m_up = run({QStringLiteral("up"), m_prefix, address, QString::number(network == Isolated ? 0 : moduleNamespaces)})
        && enter();
    // A lab that came up but could not be entered is taken down too.
    if (!m_up)
        run({QStringLiteral("down"), m_prefix});
}

NetnsLab::~NetnsLab()
{
    // Programs are killed before the namespaces they run in are removed.
    for (QProcess *process : std::as_const(m_processes)) {
        process->kill();
        process->waitForFinished(3000);
        delete process;
    }
    // The thread leaves the configurator namespace before the script deletes it.
    leave();
    run({QStringLiteral("down"), m_prefix});
}

void NetnsLab::removeLeftovers()
{
    // A test that crashed could not remove its lab; its process id names it.
    static const QRegularExpression labName(QStringLiteral("^(kt(\\d+)x\\d+)-"));
    // For "kt1234x2-cfg", captured(1) is kt1234x2 and captured(2) is 1234; without /proc/1234 the
    // lab is taken down.
    for (const QString &ns : QDir(QStringLiteral("/run/netns")).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = labName.match(ns);
        if (match.hasMatch() && !QFileInfo::exists(QStringLiteral("/proc/") + match.captured(2)))
            run({QStringLiteral("down"), match.captured(1)});
    }
}

bool NetnsLab::run(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), QStringList{m_script} + arguments);
    // A run that takes over 20 s, crashes or exits non-zero fails, and the script's merged output
    // becomes the error.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("netns-lab.sh %1: %2").arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool NetnsLab::enter()
{
    // Only this thread moves; sockets the test opens from here on live in the lab.
    m_originalNamespace = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const QByteArray path = QStringLiteral("/run/netns/%1").arg(configuratorNamespace()).toLocal8Bit();
    const int target = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    // Entering needs both descriptors and a successful setns.
    const bool entered = m_originalNamespace >= 0 && target >= 0 && ::setns(target, CLONE_NEWNET) == 0;
    if (target >= 0)
        ::close(target);
    if (!entered)
        m_error = QStringLiteral("cannot enter %1").arg(configuratorNamespace());
    return entered;
}

void NetnsLab::leave()
{
    // -1 means the thread never entered or has already left, so a second call, or a call after a
    // failed enter, does nothing.
    if (m_originalNamespace < 0)
        return;
    ::setns(m_originalNamespace, CLONE_NEWNET);
    ::close(m_originalNamespace);
    m_originalNamespace = -1;
}

bool NetnsLab::addAddress(const QString &ns, const QString &address)
{
    // The /24 puts the module in the configurator's subnet.
    return run({QStringLiteral("addr"), ns, address + QStringLiteral("/24")});
}

QProcess *NetnsLab::start(const QString &ns, const QString &program, const QStringList &arguments)
{
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes takes its simulated modules with it.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start(QStringLiteral("ip"), QStringList{QStringLiteral("netns"), QStringLiteral("exec"), ns, program}
                                             + arguments);
    m_processes.append(process);
    return process;
}

QString NetnsLab::output(QProcess *process)
{
    // Output accumulates, so each call returns everything printed since the start.
    m_output[process] += process->readAll();
    return QString::fromUtf8(m_output.value(process));
}

bool NetnsLab::waitForOutput(QProcess *process, const QString &text, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!output(process).contains(text)) {
        // The wait is given at least 1 ms. Once the deadline passes or no more output comes, one
        // last read decides the result.
        if (deadline.hasExpired() || !process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            return output(process).contains(text);
    }
    return true;
}
