#include "hextoint.h"

int HexToInt(const QString &text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    // toInt would accept a "0x" prefix and a sign; a plain hex number is all we take.
    const bool plain = !trimmed.isEmpty()
        && std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
               return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
           });
    const int value = plain ? trimmed.toInt(&ok, 16) : 0;
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' nie jest poprawną liczbą szesnastkową").arg(text).toStdString());
    return value;
}
