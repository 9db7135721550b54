/*
 * Builds the timestamped records of sent and received frames and turns them into log lines. A sent
 * record is read back from its Modbus TCP bytes: the function at byte 7, the address at byte 8 and
 * a word at byte 10. A received record is dumped byte by byte, followed by an exception text or,
 * when confirmed, a count of registers read or the echoed write.
 */
#include "traffic.h"

#include "base/clock.h"
#include "modbusframes.h"

TrafficRecord TrafficRecord::request(TrafficLink link, const QByteArray &tcpFrame)
{
    // A request carries no reply and is never marked confirmed.
    return {Clock::now(), link, TrafficDirection::Sent, tcpFrame, false, {}};
}

TrafficRecord TrafficRecord::response(TrafficLink link, const QByteArray &frame, const ModbusReply &reply,
                                      bool confirmed)
{
    return {Clock::now(), link, TrafficDirection::Received, frame, confirmed, reply};
}

namespace {

quint16 wordAt(const QByteArray &bytes, qsizetype at)
{
    // Gives 0 when fewer than two bytes remain from at; for example, a 9-byte frame gives 0 for
    // the word at 8.
    if (at + 1 >= bytes.size())
        return 0;
    return quint16(uchar(bytes[at]) << 8 | uchar(bytes[at + 1]));
}

// The request's own words, read back from its Modbus TCP form.
QString requestFields(const QByteArray &tcpFrame)
{
    // Byte 7 is the function code, following the 7-byte MBAP header; a frame of 7 bytes or fewer
    // reads as function 0.
    const int function = tcpFrame.size() > 7 ? uchar(tcpFrame[7]) : 0;
    const quint16 address = wordAt(tcpFrame, 8);
    // The register number shown is the wire address plus FirstRegister, and the wire address
    // itself follows in brackets.
    const int reg = int(address) + ModbusFrames::FirstRegister;
    if (function == 6)
        return QStringLiteral(" funkcja: 6     adres rejestru: %1 [%2]     dane: %3").arg(reg).arg(address).arg(wordAt(tcpFrame, 10));
    if (function == 3)
        return QStringLiteral(" funkcja: 3     odczyt od rejestru: %1 [%2]     ilość: %3").arg(reg).arg(address).arg(wordAt(tcpFrame, 10));
    return QStringLiteral(" funkcja: %1     adres bazowy rejestru: %2 [%3]     iloscdane: %4")
        .arg(function)
        .arg(reg)
        .arg(address)
        .arg(wordAt(tcpFrame, 10));
}

} // namespace

QString trafficLogLine(const TrafficRecord &record)
{
    if (record.direction == TrafficDirection::Sent)
        return QStringLiteral("TX ==> ") + ModbusFrames::hexDump(record.bytes) + requestFields(record.bytes);
    const QString start = record.link == TrafficLink::Serial ? QStringLiteral("RX [RS232] <== ") : QStringLiteral("RX [TCP] <== ");
    QString text = start + numberedDump(record.bytes);
    const ModbusReply &reply = record.reply;
    // An exception comes first, whatever the confirmed flag says; a confirmed function 3 reports
    // only how many words were read.
    if (reply.isException())
        text += QStringLiteral("       wyjątek funkcji %1: %2 (%3)")
                    .arg(reply.requestFunction())
                    .arg(reply.exceptionCode)
                    .arg(ModbusReplies::exceptionText(reply.exceptionCode));
    else if (record.confirmed && reply.function == 3)
        text += QStringLiteral("       odczytano rejestrów: %1").arg(reply.words.size());
    else if (record.confirmed)
        text += confirmationText(reply.echo);
    return text;
}

QString numberedDump(const QByteArray &bytes)
{
    QString text;
    // Seven characters per byte is enough for positions of up to three digits, such as "123:AB ".
    text.reserve(bytes.size() * 7);
    for (int i = 0; i < bytes.size(); ++i)
        text += QStringLiteral("%1:%2 ").arg(i + 1).arg(uchar(bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

QString confirmationText(const PendingRequest &reply)
{
    // The function as two upper-case hex digits; for example, 16 becomes "10".
    const QString hex = QStringLiteral("%1").arg(reply.function, 2, 16, QLatin1Char('0')).toUpper();
    const QString start = QStringLiteral("       potwierdzenie zapisu funkcji: 0x%1/%2").arg(hex).arg(reply.function);
    const int reg = int(reply.address) + ModbusFrames::FirstRegister;
    // Function 16 reports a start address and a count; any other function reports the address and
    // the value written.
    if (reply.function == 16)
        return start + QStringLiteral(" adres startowy: %1 [%2] ilość danych: %3").arg(reg).arg(reply.address).arg(reply.valueOrCount);
    return start + QStringLiteral(" adres: %1 [%2] zapisana wartość: %3").arg(reg).arg(reply.address).arg(reply.valueOrCount);
}
