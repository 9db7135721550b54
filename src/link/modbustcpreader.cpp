#include "modbustcpreader.h"

namespace ModbusTcpReader {

ModbusTcpSplit split(const QByteArray &received)
{
    ModbusTcpSplit out;
    qsizetype at = 0;
    while (received.size() - at >= HeaderSize) {
        const int length = uchar(received[at + 4]) << 8 | uchar(received[at + 5]);
        // Unit and function at least, and no more than a Modbus frame can hold.
        if (received[at + 2] != 0 || received[at + 3] != 0 || length < 2 || length > MaxLength) {
            out.dropped = received.size() - at;
            return out;
        }
        if (received.size() - at < HeaderSize + length)
            break;
        out.frames.append(received.mid(at, HeaderSize + length));
        at += HeaderSize + length;
    }
    out.rest = received.mid(at);
    return out;
}

std::optional<PendingRequest> writeResponse(const QByteArray &frame)
{
    if (frame.size() != 12)
        return std::nullopt;
    auto byte = [&frame](qsizetype i) { return quint8(frame[i]); };
    const quint8 function = byte(7);
    if (function != 6 && function != 16)
        return std::nullopt;
    return PendingRequest{byte(6), function, quint16(byte(8) << 8 | byte(9)), quint16(byte(10) << 8 | byte(11))};
}

} // namespace ModbusTcpReader
