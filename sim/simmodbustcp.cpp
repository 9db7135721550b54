/*
 * Frames Modbus TCP for the simulated LAN modules. simTakeModbusTcpFrame cuts whole frames off a
 * connection's byte stream, and simModbusTcpReply passes the PDU after the 7-byte header to
 * simApplyPdu and wraps its answer. The two fault helpers build a reply nobody asked for or move a
 * reply to another transaction. Every response reuses the request's first four bytes and its unit
 * byte through response().
 */
#include "simmodbustcp.h"

#include "simmodbuswrite.h"

namespace {
// Transaction, protocol and length words come before the unit byte, and the length word counts the
// unit byte itself.
constexpr qsizetype HeaderSize = 6;

quint16 frameWordAt(const QByteArray &bytes, qsizetype offset)
{
    return quint16(quint8(bytes[offset]) << 8 | quint8(bytes[offset + 1]));
}

QByteArray response(const QByteArray &request, const QByteArray &pdu)
{
    QByteArray frame = request.left(4); // transaction and protocol as asked
    // The length word counts the unit byte plus the PDU, so a 5-byte PDU gives 6.
    frame.append(char((pdu.size() + 1) >> 8));
    frame.append(char((pdu.size() + 1) & 0xFF));
    frame.append(request[6]); // unit
    frame.append(pdu);
    return frame;
}
} // namespace

std::optional<QByteArray> simTakeModbusTcpFrame(QByteArray &buffer)
{
    if (buffer.size() < HeaderSize)
        return std::nullopt;
    const int length = frameWordAt(buffer, 4);
    // A nonzero protocol word or a length outside 2..254 means no frame can start here, and the
    // whole buffer is dropped.
    if (frameWordAt(buffer, 2) != 0 || length < 2 || length > 254) {
        buffer.clear();
        return std::nullopt;
    }
    // Example: length 6 needs 12 bytes before the frame is taken; any bytes after it stay for the
    // next call.
    if (buffer.size() < HeaderSize + length)
        return std::nullopt;
    const QByteArray frame = buffer.left(HeaderSize + length);
    buffer.remove(0, HeaderSize + length);
    return frame;
}

QByteArray simModbusTcpReply(SimLanModule &module, const QByteArray &request)
{
    return response(request, simApplyPdu(module.registers, request.mid(7)));
}

QByteArray simUnaskedResponse(const QByteArray &request)
{
    const quint8 function = request.size() > 7 ? quint8(request[7]) : 0;
    QByteArray pdu(1, char(function == 6 ? 6 : 0x10));
    quint16 address = request.size() >= 12 ? frameWordAt(request, 8) : 0;
    quint16 second = request.size() >= 12 ? frameWordAt(request, 10) : 1;
    // Function 6 keeps the address and raises the value, while any other function keeps the
    // quantity and moves the address past the requested block: address 10 with quantity 3 gives
    // address 13.
    if (function == 6)
        second = quint16(second + 1);
    else
        address = quint16(address + second);
    pdu.append(char(address >> 8)).append(char(address & 0xFF)).append(char(second >> 8)).append(char(second & 0xFF));
    return response(request, pdu);
}

QByteArray simWithForeignTransaction(QByteArray response)
{
    // Flipping the top bit of the transaction's high byte turns transaction 0x0001 into 0x8001.
    if (response.size() >= 2)
        response[0] = char(quint8(response[0]) ^ 0x80);
    return response;
}
