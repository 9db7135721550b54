/*
 * Parses device replies into ModbusReply. scanRtu reads the head of a serial buffer, works out the
 * reply's length from its function byte, then checks the CRC. fromTcpFrame skips a TCP frame's
 * 6-byte header. Both use one parser, which accepts only exceptions and replies to functions 3, 6
 * and 16 whose size matches exactly.
 */
#include "modbusreply.h"

#include "crc16modbus.h"

namespace {

quint16 wordAt(const QByteArray &bytes, qsizetype at)
{
    return quint16(uchar(bytes[at]) << 8 | uchar(bytes[at + 1]));
}

// The reply in a PDU that starts at `at` with its unit before it; `size` bytes
// from the unit on (no CRC).
std::optional<ModbusReply> fromUnitAndPdu(const QByteArray &bytes, qsizetype at, qsizetype size)
{
    if (size < 3)
        return std::nullopt;
    ModbusReply reply;
    reply.unit = uchar(bytes[at]);
    reply.function = uchar(bytes[at + 1]);
    if (reply.isException()) {
        if (size != 3)
            return std::nullopt;
        reply.exceptionCode = uchar(bytes[at + 2]);
        return reply;
    }
    if (reply.function == 3) {
        const int byteCount = uchar(bytes[at + 2]);
        // Data must be whole words and fill the rest exactly; for example, byteCount 4 needs size
        // 7 and yields two words.
        if (byteCount % 2 != 0 || size != 3 + byteCount)
            return std::nullopt;
        for (int i = 0; i < byteCount / 2; ++i)
            reply.words.append(wordAt(bytes, at + 3 + 2 * i));
        return reply;
    }
    if (reply.function == 6 || reply.function == 16) {
        if (size != 6)
            return std::nullopt;
        // Address, then the value (6) or the register count (16), later compared with the
        // request's fields.
        reply.echo = {reply.unit, reply.function, wordAt(bytes, at + 2), wordAt(bytes, at + 4)};
        return reply;
    }
    return std::nullopt;
}

} // namespace

namespace ModbusReplies {

RtuScan scanRtu(const QByteArray &buffer)
{
    RtuScan scan;
    if (buffer.size() < 2)
        return scan;
    const quint8 function = uchar(buffer[1]);
    if (function & 0x80) {
        scan.length = 5;
    } else if (function == 6 || function == 16) {
        scan.length = 8;
    } else if (function == 3) {
        if (buffer.size() < 3)
            return scan;
        const int byteCount = uchar(buffer[2]);
        // An odd count, or more than 250 bytes, answers no read this program sends, so the state
        // is Unknown rather than waited on.
        if (byteCount % 2 != 0 || byteCount > 2 * ModbusRequest::MaxReadCount) {
            scan.state = RtuState::Unknown;
            return scan;
        }
        scan.length = 5 + byteCount;
    } else {
        scan.state = RtuState::Unknown;
        return scan;
    }
    // Too short: the state stays Incomplete until more bytes arrive.
    if (buffer.size() < scan.length)
        return scan;
    scan.state = RtuState::Complete;
    const qsizetype body = scan.length - 2;
    // The stated CRC is low byte first.
    const quint16 stated = quint16(uchar(buffer[body]) | (uchar(buffer[body + 1]) << 8));
    scan.crcOk = Crc16Modbus(buffer.first(body)) == stated;
    // A body that fails to parse leaves the default reply, with unit and function 0.
    if (const std::optional<ModbusReply> reply = fromUnitAndPdu(buffer, 0, body))
        scan.reply = *reply;
    return scan;
}

std::optional<ModbusReply> fromTcpFrame(const QByteArray &frame)
{
    if (frame.size() < 9)
        return std::nullopt;
    return fromUnitAndPdu(frame, 6, frame.size() - 6);
}

QString exceptionText(quint8 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("niedozwolona funkcja");
    case 2:
        return QStringLiteral("niedozwolony adres rejestru");
    case 3:
        return QStringLiteral("niedozwolona wartość danych");
    case 4:
        return QStringLiteral("błąd urządzenia");
    case 5:
        return QStringLiteral("żądanie przyjęte, wykonanie trwa");
    case 6:
        return QStringLiteral("urządzenie zajęte");
    case 10:
        return QStringLiteral("brama: brak ścieżki");
    case 11:
        return QStringLiteral("brama: urządzenie docelowe nie odpowiada");
    default:
        return QStringLiteral("nieznany kod");
    }
}

} // namespace ModbusReplies
