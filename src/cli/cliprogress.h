#pragma once

// Qt
#include <QString>
// std
#include <cstdio>

// Progress on standard error: a bar redrawn in place on a terminal, plain lines
// otherwise (a log file or a pipe gets one line per step, no control characters).
class CliProgress
{
public:
    explicit CliProgress(std::FILE *stream = stderr);
    // Chooses the form explicitly: tests and a redirected stream.
    CliProgress(std::FILE *stream, bool terminal);

    bool isTerminal() const { return m_terminal; }

    void step(const QString &task, int done, int total);
    // Ends a bar's line; plain output needs nothing.
    void finish();
    // A note of its own, on a line of its own.
    void note(const QString &text);

    // The bar's text for a step, e.g. "Rekordy DALI [#####.....]  10/20".
    static QString barText(const QString &task, int done, int total, int width = 30);

private:
    void write(const QString &text);

    std::FILE *m_stream;
    bool m_terminal;
    bool m_barShown = false;
};
