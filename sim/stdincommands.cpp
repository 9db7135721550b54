/*
 * Reads standard input through a socket notifier, splits it into trimmed lines for the command
 * signal, and parses the set command against a register memory.
 */
#include "stdincommands.h"

#include "registermemory.h"

// Qt
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

StdinCommands::StdinCommands(QObject *parent)
    : QObject(parent)
    , m_notifier(new QSocketNotifier(0, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &StdinCommands::readInput);
}

void StdinCommands::readInput()
{
#ifdef Q_OS_UNIX
    char chunk[256];
    const ssize_t n = ::read(0, chunk, sizeof chunk);
    if (n <= 0) {
        // At end of input or on a read error the notifier is switched off, so the event loop stops
        // waking for it while the program runs on.
        m_notifier->setEnabled(false);
        return;
    }
    m_typed.append(chunk, n);
#endif
    // Several commands can come in one read, and one command in several.
    qsizetype end;
    while ((end = m_typed.indexOf('\n')) >= 0) {
        const QString text = QString::fromLocal8Bit(m_typed.first(end)).trimmed();
        // Removing the line together with its newline leaves any partial command buffered for the
        // next read.
        m_typed.remove(0, end + 1);
        if (!text.isEmpty())
            Q_EMIT command(text);
    }
}

std::optional<QString> simSetCommand(RegisterMemory &memory, const QString &command)
{
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 3 || words[0] != u"set")
        return std::nullopt;
    bool regOk = false;
    bool valueOk = false;
    const int reg = words[1].toInt(&regOk);
    const uint value = words[2].toUInt(&valueOk);
    // The value is range-checked before it is narrowed, and a register that setValue refuses gives
    // the same usage text. Example: "set 40010 300" returns "set 40010 = 300".
    if (!regOk || !valueOk || value > 0xFFFF || !memory.setValue(reg, quint16(value)))
        return QStringLiteral("set: needs a register 40001..49999 and a value 0..65535");
    return QStringLiteral("set %1 = %2").arg(reg).arg(value);
}

#include "moc_stdincommands.cpp"
