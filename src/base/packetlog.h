#pragma once

// Qt
#include <QObject>
#include <QStringList>

// The running record of device traffic shown on the "Diagnostyka" page.
// Append-only; a double click on the page empties it.
class PacketLog : public QObject
{
    Q_OBJECT
public:
    explicit PacketLog(QObject *parent = nullptr);

    void AppendLogLine(const QString &text);
    void clear();
    const QStringList &lines() const { return m_lines; }

Q_SIGNALS:
    void lineAppended(const QString &text);
    void cleared();

private:
    QStringList m_lines{QStringLiteral("Logi:")};
};
