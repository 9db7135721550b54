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

} // namespace ModbusTcpReader
