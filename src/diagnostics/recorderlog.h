#pragma once

// Qt
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

// The recorder's log: every line the forwarded-packet feed produced, kept for
// the whole run whether or not the window is shown. A module forwarding heavy
// traffic must not slow the window down, so a datagram is only taken in on
// arrival (its bytes, sender and arrival time); its line is made when somebody
// looks at it: the view for the lines in sight, a save or a copy for all. The
// view hears of new lines once per turn of the event loop.
class RecorderLog : public QObject
{
    Q_OBJECT
public:
    explicit RecorderLog(QObject *parent = nullptr);

    qsizetype lineCount() const { return m_entries.size(); }
    QString line(qsizetype index) const;
    QStringList lines() const;
    // The lines joined by CR LF, as the clipboard gets them.
    QString text() const;
    // The longest line made so far, in characters (a view's horizontal extent).
    qsizetype longestLine() const { return m_longest; }

    // While paused, forwarded frames add no lines; text messages still do.
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

    // One datagram from the feed listener; a frame's line carries its arrival time.
    void HandleFeedDatagram(const QString &peer, const QByteArray &bytes);
    void takeDatagram(const QHostAddress &peer, const QByteArray &bytes);
    void clear();

Q_SIGNALS:
    // Lines [first, first + count) were appended since the last announcement.
    void linesAdded(qsizetype first, qsizetype count);
    void cleared();

private:
    // Kept small: a busy module sends hundreds of thousands of these.
    struct Entry
    {
        QByteArray bytes;
        qint64 arrivalMs = 0;
        quint32 peer = 0; // IPv4, the feed's only kind
        bool isText = false;
    };

    void take(Entry entry);
    void announce();

    QList<Entry> m_entries;
    qsizetype m_announced = 0;
    mutable qsizetype m_longest = 0;
    bool m_paused = false;
    QTimer m_batch;
};
