#pragma once

// Qt
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
// std
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

// Small tmpfs folders, mounted in a mount namespace of the test's own thread,
// for a read-only folder or a full disk as an installer's machine has them.
// Root ignores permission bits, so a read-only mount is the honest way to get a
// folder nobody can write to. The mounts go with the guard; the host never sees
// them.
class PrivateMounts
{
public:
    ~PrivateMounts()
    {
        for (const QString &dir : m_mounted)
            ::umount2(QFile::encodeName(dir).constData(), MNT_DETACH);
    }

    // A tmpfs of `size` ("8k", "1m") at dir, which must exist.
    bool mountTmpfs(const QString &dir, const QString &size)
    {
        if (!enterNamespace())
            return false;
        const QByteArray options = "size=" + size.toLatin1();
        if (::mount("kalmo-test", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) != 0)
            return fail(QStringLiteral("mount tmpfs"));
        m_mounted.prepend(dir);
        return true;
    }

    bool makeReadOnly(const QString &dir)
    {
        if (::mount(nullptr, QFile::encodeName(dir).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return fail(QStringLiteral("remount read-only"));
        return true;
    }

    QString error() const { return m_error; }

private:
    bool enterNamespace()
    {
        static bool entered = false;
        if (entered)
            return true;
        if (::unshare(CLONE_NEWNS) != 0)
            return fail(QStringLiteral("unshare(CLONE_NEWNS)"));
        // Nothing mounted here travels back to the host's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return fail(QStringLiteral("make / private"));
        entered = true;
        return true;
    }

    bool fail(const QString &what)
    {
        m_error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }

    QStringList m_mounted;
    QString m_error;
};
