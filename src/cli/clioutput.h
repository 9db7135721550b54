#pragma once

// Qt
#include <QString>
// std
#include <cstdio>

// A result line on standard output, UTF-8, flushed at once so a script reading
// the pipe sees it while the command still runs.
inline void printLine(const QString &text)
{
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}
