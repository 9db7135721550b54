#include "simmodbustcp.h"

#include "simmodbuswrite.h"

namespace {
constexpr qsizetype HeaderSize = 6;

quint16 wordAt(const QByteArray &bytes, qsizetype offset)
{
    return quint16(quint8(bytes[offset]) << 8 | quint8(bytes[offset + 1]));
}

QByteArray response(const QByteArray &request, const QByteArray &pdu)
{
    QByteArray frame = request.left(4); // transaction and protocol as asked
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
    const int length = wordAt(buffer, 4);
    if (wordAt(buffer, 2) != 0 || length < 2 || length > 254) {
        buffer.clear();
        return std::nullopt;
    }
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
