#pragma once

// Qt
#include <QList>
#include <QString>

class RecorderLog;

// The recorder's lines as one text, for a screen reader that asks by character
// offset: every line ends with a line feed. Lines are made only when a reader
// asks, so the offsets of the lines are learnt as far as a question needs them
// and kept (a line never changes once it is in the log).
class RecorderLogText
{
public:
    explicit RecorderLogText(const RecorderLog &log);

    // How many of the log's lines the text covers (those the view shows).
    qsizetype lineCount() const { return m_lines; }
    void setLineCount(qsizetype lines);

    qsizetype characterCount() const { return lineStart(m_lines); }
    // Offset of the first character of a line; lineStart(lineCount()) is the end.
    qsizetype lineStart(qsizetype line) const;
    // The line holding the offset (the last line for the end offset).
    qsizetype lineAt(qsizetype offset) const;
    // The line with its line feed.
    QString lineWithBreak(qsizetype line) const;
    QString text(qsizetype start, qsizetype end) const;
    QString linesText(qsizetype firstLine, qsizetype endLine) const;

private:
    const RecorderLog &m_log;
    qsizetype m_lines = 0;
    mutable QList<qsizetype> m_starts{0}; // m_starts[i]: offset of line i, learnt so far
};
