/*
 * Turns received reply bytes and a confirmed write's echo into the text the packet log shows.
 */
#include "replylogtext.h"

#include "modbusframes.h"

QString numberedDump(const QByteArray &bytes)
{
    QString text;
    // Each byte takes at most seven characters, as in "123:0A ", so the string does not grow while
    // it is built.
    text.reserve(bytes.size() * 7);
    for (int i = 0; i < bytes.size(); ++i)
        text += QStringLiteral("%1:%2 ").arg(i + 1).arg(uchar(bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

QString confirmationText(const PendingRequest &reply)
{
    const QString hex = QStringLiteral("%1").arg(reply.function, 2, 16, QLatin1Char('0')).toUpper();
    const QString start = QStringLiteral("       potwierdzenie zapisu funkcji: 0x%1/%2").arg(hex).arg(reply.function);
    // The register number is the wire address shifted by FirstRegister; the raw address follows it
    // in brackets.
    const int reg = int(reply.address) + ModbusFrames::FirstRegister;
    // A function 16 echo repeats the start address and the word count; otherwise the reply repeats
    // the value written.
    if (reply.function == 16)
        return start + QStringLiteral(" adres startowy: %1 [%2] ilość danych: %3").arg(reg).arg(reply.address).arg(reply.valueOrCount);
    return start + QStringLiteral(" adres: %1 [%2] zapisana wartość: %3").arg(reg).arg(reply.address).arg(reply.valueOrCount);
}
