/*
 * Writes progress to a stream in one of two forms chosen at construction: on a terminal, each step
 * redraws one bar line in place and sets a flag saying the cursor is mid-line; otherwise each step
 * is a plain line. finish and note use that flag so later text starts on a fresh line, and every
 * write is flushed at once.
 */
#include "cliprogress.h"

// std
#include <algorithm>
// POSIX
#include <unistd.h>

CliProgress::CliProgress(std::FILE *stream)
    : CliProgress(stream, isatty(fileno(stream)) != 0)
{
}

CliProgress::CliProgress(std::FILE *stream, bool terminal)
    : m_stream(stream)
    , m_terminal(terminal)
{
}

QString CliProgress::barText(const QString &task, int done, int total, int width)
{
    // Integer share of the bar: done 10 of total 20 at width 30 gives 10*30/20 = 15 marks; clamp
    // holds out-of-range counts inside the bar, and total 0 leaves it empty.
    const int filled = total > 0 ? std::clamp(done * width / total, 0, width) : 0;
    const int digits = int(QString::number(total).size());
    return QStringLiteral("%1 [%2%3] %4/%5")
        .arg(task, QString(filled, u'#'), QString(width - filled, u'.'))
        .arg(done, digits)
        .arg(total);
}

void CliProgress::step(const QString &task, int done, int total)
{
    if (m_terminal) {
        // \r and a clear to the end of the line redraw the bar in place.
        write(u'\r' + barText(task, done, total) + QStringLiteral("\x1b[K"));
        m_barShown = true;
    } else {
        write(QStringLiteral("%1: %2/%3\n").arg(task).arg(done).arg(total));
    }
}

void CliProgress::finish()
{
    if (m_barShown)
        write(QStringLiteral("\n"));
    m_barShown = false;
}

void CliProgress::note(const QString &text)
{
    finish();
    write(text + u'\n');
}

void CliProgress::write(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_stream);
    std::fflush(m_stream);
}
