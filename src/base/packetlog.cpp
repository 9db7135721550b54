/*
 * Keeps traffic lines in memory, echoes each one to a debug log category and signals listeners on
 * each append and each clear.
 */
#include "packetlog.h"

// Qt
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPacketLog, "kalmo.log", QtInfoMsg)

PacketLog::PacketLog(QObject *parent)
    : QObject(parent)
{
}

void PacketLog::AppendLogLine(const QString &text)
{
    m_lines.append(text);
    qCDebug(lcPacketLog).noquote() << text;
    Q_EMIT lineAppended(text);
}

void PacketLog::clear()
{
    m_lines.clear();
    Q_EMIT cleared();
}

#include "moc_packetlog.cpp"
