/*
 * Answers Modbus RTU frames on behalf of the register memory. A frame is taken only when it is
 * addressed to Unit and its trailing CRC matches. Its PDU then goes to simApplyPdu, and the reply
 * PDU is sent back with the unit byte and a fresh CRC. refuse checks the frame the same way but
 * builds the exception reply itself, leaving the memory untouched.
 */
#include "rtudevice.h"

#include "simmodbuswrite.h"

quint16 RtuDevice::crc(const QByteArray &bytes)
{
    // Reflected polynomial 0xA001 with start value 0xFFFF; each byte is folded in from its lowest
    // bit.
    quint16 crc = 0xFFFF;
    for (char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray RtuDevice::withCrc(QByteArray frame)
{
    const quint16 value = crc(frame);
    // The CRC goes on the wire low byte first, which is also how handle and refuse read the stated
    // CRC back.
    frame.append(char(value & 0xFF));
    frame.append(char(value >> 8));
    return frame;
}

QByteArray RtuDevice::refuse(const QByteArray &request, quint8 code) const
{
    if (request.size() < 4 || uchar(request[0]) != Unit)
        return {};
    const QByteArray body = request.first(request.size() - 2);
    const quint16 stated = quint16(uchar(request[request.size() - 2]) | (uchar(request[request.size() - 1]) << 8));
    if (crc(body) != stated)
        return {};
    QByteArray answer = request.first(1);
    // Bit 7 set on the function code marks an exception: a function 6 request refused with code 4
    // becomes 01 86 04 followed by its CRC.
    answer.append(char(uchar(request[1]) | 0x80));
    answer.append(char(code));
    return withCrc(answer);
}

QByteArray RtuDevice::handle(const QByteArray &request)
{
    if (request.size() < 4 || uchar(request[0]) != Unit)
        return {};
    const QByteArray body = request.first(request.size() - 2);
    const quint16 stated = quint16(uchar(request[request.size() - 2]) | (uchar(request[request.size() - 1]) << 8));
    if (crc(body) != stated)
        return {};

    // A function the device does not know gets no answer, as on a real bus; a
    // register it does not have, or a malformed request, gets an exception.
    const QByteArray answer = simApplyPdu(m_memory, request.mid(1, request.size() - 3));
    // answer[1] is the exception code that follows the function byte; only code 1 turns into
    // silence, every other exception is sent.
    if (simIsExceptionPdu(answer) && answer.size() > 1 && answer[1] == 1)
        return {};
    return withCrc(request.first(1) + answer);
}
