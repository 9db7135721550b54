#pragma once

// Qt
#include <QList>

// Register values as a test expects them: n zeros, or a text's character codes.
inline QList<int> zeros(int n)
{
    return QList<int>(n, 0);
}

inline QList<int> codes(const char *text)
{
    QList<int> values;
    for (const char *c = text; *c; ++c)
        values.append(quint8(*c));
    return values;
}
