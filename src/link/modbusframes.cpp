/*
 * Assembles Modbus TCP request frames, each an MBAP header followed by unit, function and
 * big-endian fields. rtuFromTcp turns such a frame into its serial form.
 */
#include "modbusframes.h"

#include "crc16modbus.h"

namespace ModbusFrames {

namespace {

void appendWord(QByteArray &frame, quint16 word)
{
    frame.append(char(word >> 8));
    frame.append(char(word & 0xFF));
}

QByteArray mbapHeader(int lengthOfRest)
{
    QByteArray frame;
    appendWord(frame, TransactionId);
    appendWord(frame, 0); // protocol identifier
    frame.append(char(0));
    // The length's high byte is written as 0. For example, a run of 3 words gives 7 + 6 = 13.
    frame.append(char(lengthOfRest & 0xFF));
    return frame;
}

} // namespace

quint16 addressOf(quint16 reg)
{
    return quint16(reg - FirstRegister);
}

QByteArray tcpWriteSingle(quint16 address, quint16 value)
{
    QByteArray frame = mbapHeader(6);
    frame.append(char(UnitAddress));
    frame.append(char(6));
    appendWord(frame, address);
    appendWord(frame, value);
    return frame;
}

QByteArray tcpWriteMultiple(quint16 address, std::span<const quint16> words)
{
    const int count = int(words.size());
    // Unit, function, address, count, byte count and the data: 7 + 2 * count, so 3 words give a
    // 19-byte frame.
    QByteArray frame = mbapHeader(7 + 2 * count);
    frame.append(char(UnitAddress));
    frame.append(char(16));
    appendWord(frame, address);
    appendWord(frame, quint16(count));
    frame.append(char((2 * count) & 0xFF));
    for (quint16 word : words)
        appendWord(frame, word);
    return frame;
}

QByteArray tcpReadHolding(quint16 address, quint16 count)
{
    QByteArray frame = mbapHeader(6);
    frame.append(char(UnitAddress));
    frame.append(char(3));
    appendWord(frame, address);
    appendWord(frame, count);
    return frame;
}

QByteArray rtuFromTcp(const QByteArray &tcpFrame)
{
    // The 6-byte header is dropped, and the CRC is appended low byte first, unlike the data words.
    QByteArray frame = tcpFrame.mid(6);
    const quint16 crc = Crc16Modbus(frame);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

QString hexDump(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    for (char byte : bytes) {
        // Taken as unsigned so that 0xA0 prints as "A0 ".
        text += QStringLiteral("%1 ").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

} // namespace ModbusFrames
