/*
 * Stores each feed datagram as raw bytes with its sender and time, and builds its line only when
 * asked. take filters and stamps each entry and starts a zero-interval single-shot timer, so any
 * number of datagrams arriving in one event-loop turn lead to one linesAdded. line decodes on
 * demand and widens the longest-line count.
 */
#include "recorderlog.h"

#include "base/clock.h"
#include "diagnostics/feedpacket.h"

// Qt
#include <QDateTime>

namespace {
QString addressText(quint32 ipv4)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ipv4 >> 24).arg(ipv4 >> 16 & 0xFF).arg(ipv4 >> 8 & 0xFF).arg(ipv4 & 0xFF);
}
} // namespace

RecorderLog::RecorderLog(QObject *parent)
    : QObject(parent)
{
    m_batch.setSingleShot(true);
    m_batch.setInterval(0);
    connect(&m_batch, &QTimer::timeout, this, &RecorderLog::announce);
}

QString RecorderLog::line(qsizetype index) const
{
    if (index < 0 || index >= m_entries.size())
        return {};
    const Entry &entry = m_entries[index];
    const FeedPacket::Decoded decoded = FeedPacket::decode(addressText(entry.peer), entry.bytes);
    const QString text = entry.isText
        ? decoded.text
        : FeedPacket::recorderLine(QDateTime::fromMSecsSinceEpoch(entry.arrivalMs).time(), decoded.text);
    // m_longest only grows and counts only lines built so far, so it lags until lines are viewed;
    // clear resets it.
    m_longest = std::max(m_longest, text.size());
    return text;
}

QStringList RecorderLog::lines() const
{
    QStringList all;
    all.reserve(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        all.append(line(i));
    return all;
}

QString RecorderLog::text() const
{
    return lines().join(QStringLiteral("\r\n"));
}

void RecorderLog::HandleFeedDatagram(const QString &peer, const QByteArray &bytes)
{
    // A peer string that is not an IPv4 address is stored as 0.
    take({bytes, 0, QHostAddress(peer).toIPv4Address(), false});
}

void RecorderLog::takeDatagram(const QHostAddress &peer, const QByteArray &bytes)
{
    take({bytes, 0, peer.toIPv4Address(), false});
}

void RecorderLog::take(Entry entry)
{
    if (entry.bytes.size() > FeedPacket::MaxDatagram)
        return;
    // Text messages are kept even while paused and carry no arrival time; an empty datagram counts
    // as a frame.
    entry.isText = !entry.bytes.isEmpty() && entry.bytes[0] == FeedPacket::TextMark;
    if (!entry.isText) {
        if (m_paused)
            return;
        entry.arrivalMs = Clock::nowMSecs();
    }
    m_entries.append(std::move(entry));
    if (!m_batch.isActive())
        m_batch.start();
}

void RecorderLog::clear()
{
    // Stopping the timer drops a pending announcement of lines that no longer exist.
    m_batch.stop();
    m_entries.clear();
    m_announced = 0;
    m_longest = 0;
    Q_EMIT cleared();
}

void RecorderLog::announce()
{
    const qsizetype first = m_announced;
    m_announced = m_entries.size();
    if (m_announced > first)
        Q_EMIT linesAdded(first, m_announced - first);
}

#include "moc_recorderlog.cpp"
