#pragma once

// Qt
#include <QByteArray>

// Bytes as a test writes them out: hex digits, spaces between them for the reader.
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
