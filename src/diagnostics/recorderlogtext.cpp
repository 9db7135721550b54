/*
 * Presents the first lineCount() lines of the log as one text in which each line ends with a line
 * feed, and maps between character offsets and line numbers. Line starts are worked out on demand
 * by lineStart and cached in m_starts, which always begins with 0 and grows only as far as a
 * question reaches. characterCount() fills the cache up to lineCount(), which lineAt and text rely
 * on.
 */
#include "recorderlogtext.h"

#include "diagnostics/recorderlog.h"

// std
#include <algorithm>

RecorderLogText::RecorderLogText(const RecorderLog &log)
    : m_log(log)
{
}

void RecorderLogText::setLineCount(qsizetype lines)
{
    m_lines = lines;
    // A cleared log starts again from nothing.
    if (m_starts.size() > lines + 1)
        m_starts.resize(lines + 1);
}

qsizetype RecorderLogText::lineStart(qsizetype line) const
{
    line = std::clamp<qsizetype>(line, 0, m_lines);
    while (m_starts.size() <= line) {
        const qsizetype known = m_starts.size() - 1;
        // Each start is the previous start plus that line's length plus one for its line feed:
        // lines of 3 and 5 characters give starts 0, 4 and 10.
        m_starts.append(m_starts.last() + m_log.line(known).size() + 1);
    }
    return m_starts[line];
}

qsizetype RecorderLogText::lineAt(qsizetype offset) const
{
    if (m_lines == 0 || offset <= 0)
        return 0;
    if (offset >= characterCount())
        return m_lines - 1;
    // characterCount() learnt every start: the first start beyond the offset ends its line.
    const auto beyond = std::upper_bound(m_starts.cbegin(), m_starts.cbegin() + m_lines + 1, offset);
    return qsizetype(beyond - m_starts.cbegin()) - 1;
}

QString RecorderLogText::lineWithBreak(qsizetype line) const
{
    if (line < 0 || line >= m_lines)
        return {};
    return m_log.line(line) + u'\n';
}

QString RecorderLogText::linesText(qsizetype firstLine, qsizetype endLine) const
{
    QString text;
    for (qsizetype line = std::max<qsizetype>(0, firstLine); line < std::min(endLine, m_lines); ++line)
        text += lineWithBreak(line);
    return text;
}

QString RecorderLogText::text(qsizetype start, qsizetype end) const
{
    start = std::clamp<qsizetype>(start, 0, characterCount());
    end = std::clamp<qsizetype>(end, start, characterCount());
    if (start == end)
        return {};
    const qsizetype first = lineAt(start);
    const qsizetype last = lineAt(end - 1);
    return linesText(first, last + 1).mid(start - lineStart(first), end - start);
}
