/*
 * Computes CRC-16/MODBUS from a table built at compile time; the byte-array overload forwards to
 * the pointer one.
 */
#include "crc16modbus.h"

// std
#include <array>

namespace {

constexpr std::array<quint16, 256> makeTable()
{
    // Entry n is byte n run through eight reflected shift steps, so the loop below handles a whole
    // byte per lookup.
    std::array<quint16, 256> table{};
    for (int n = 0; n < 256; ++n) {
        quint16 crc = quint16(n);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
        table[n] = crc;
    }
    return table;
}

constexpr auto CrcTable = makeTable();

} // namespace

quint16 Crc16Modbus(const uchar *bytes, int length)
{
    // A negative length gives 0xFFFF, and only the first 255 bytes count.
    length = std::clamp(length, 0, 255);
    quint16 crc = 0xFFFF;
    for (int i = 0; i < length; ++i)
        crc = quint16((crc >> 8) ^ CrcTable[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

quint16 Crc16Modbus(const QByteArray &bytes)
{
    return Crc16Modbus(reinterpret_cast<const uchar *>(bytes.constData()), int(bytes.size()));
}
