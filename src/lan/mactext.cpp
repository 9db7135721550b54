/*
 * Formats a MAC as six upper-case hex pairs joined by colons, padding short input with zero bytes.
 */
#include "mactext.h"

// Qt
#include <QStringList>

QString MacText(QByteArrayView mac)
{
    QStringList pairs;
    for (qsizetype i = 0; i < 6; ++i) {
        const quint8 byte = i < mac.size() ? quint8(mac[i]) : 0;
        pairs.append(QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    }
    return pairs.join(u':');
}
