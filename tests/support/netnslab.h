#pragma once

// Qt
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
// std
#include <memory>

// A private network for one test: a namespace for the configurator (the test
// process enters it, so every socket it opens afterwards lives there) and
// module namespaces joined to it through a bridge. Everything is removed when
// the lab goes out of scope. Built on netns-lab.sh, which the demo uses too.
class NetnsLab
{
public:
    static constexpr const char *ConfiguratorAddress = "10.77.0.1";

    // Isolated: the configurator's namespace alone with only loopback, where every
    // broadcast fails.
    enum Network { Bridged, Isolated };

    explicit NetnsLab(int moduleNamespaces = 1, Network network = Bridged);
    ~NetnsLab();
    NetnsLab(const NetnsLab &) = delete;
    NetnsLab &operator=(const NetnsLab &) = delete;

    bool isUp() const { return m_up; }
    QString error() const { return m_error; }
    QString configuratorNamespace() const { return m_prefix + QStringLiteral("-cfg"); }
    QString moduleNamespace(int index = 1) const { return m_prefix + QStringLiteral("-m%1").arg(index); }

    // Gives a module namespace an address of its own (a simulated module answers from it).
    bool addAddress(const QString &ns, const QString &address);

    // Starts a program in a module namespace; it is killed with the lab.
    QProcess *start(const QString &ns, const QString &program, const QStringList &arguments);
    // Waits until the process has printed text; false after the time-out.
    bool waitForOutput(QProcess *process, const QString &text, int timeoutMs = 5000);
    // Everything the process printed so far.
    QString output(QProcess *process);

private:
    bool run(const QStringList &arguments);
    void removeLeftovers();
    bool enter();
    void leave();

    QString m_prefix;
    QString m_script;
    QString m_error;
    bool m_up = false;
    int m_originalNamespace = -1;
    QList<QProcess *> m_processes;
    QHash<QProcess *, QByteArray> m_output;
};
