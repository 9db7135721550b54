/*
 * Reads typed dotted IPv4 addresses into four bytes and writes four bytes back as dotted text.
 */
#include "ipv4text.h"

// Qt
#include <QStringList>

ParsedIPv4 ParseIPv4(const QString &text)
{
    ParsedIPv4 result;
    QStringList parts = text.split(u'.');
    // "10.0.0.1." reads as four parts and an empty rest, which ends the parsing.
    if (parts.size() == 5 && parts.last().isEmpty())
        parts.removeLast();
    // Two trailing dots, as in "1.2.3.4..", leave six parts and fail here, as do three or five
    // numbers.
    if (parts.size() != 4)
        return result;
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts[i];
        // The digit test rejects signs and spaces that toInt would accept, such as "+1"; a number
        // too long for int fails toInt and is rejected.
        const bool digitsOnly = !part.isEmpty()
            && std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        bool ok = false;
        const int value = digitsOnly ? part.toInt(&ok, 10) : -1;
        if (!ok || value < 0 || value > 255)
            return result;
        result.bytes[std::size_t(i)] = quint8(value);
    }
    result.valid = true;
    return result;
}

QString IPv4Text(const IPv4Bytes &bytes)
{
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}
