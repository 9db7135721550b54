#include "rtudevice.h"

#include "registermemory.h"

// std
#include <vector>

namespace {
quint16 wordAt(const QByteArray &bytes, int index)
{
    return quint16((uchar(bytes[index]) << 8) | uchar(bytes[index + 1]));
}
} // namespace

quint16 RtuDevice::crc(const QByteArray &bytes)
{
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
    frame.append(char(value & 0xFF));
    frame.append(char(value >> 8));
    return frame;
}

QByteArray RtuDevice::handle(const QByteArray &request)
{
    if (request.size() < 4 || uchar(request[0]) != Unit)
        return {};
    const QByteArray body = request.first(request.size() - 2);
    const quint16 stated = quint16(uchar(request[request.size() - 2]) | (uchar(request[request.size() - 1]) << 8));
    if (crc(body) != stated)
        return {};

    const int function = uchar(request[1]);
    if (function == 6 && request.size() == 8) {
        const quint16 value[] = {wordAt(request, 4)};
        if (!m_memory.writeAt(wordAt(request, 2), value))
            return {};
        return request; // function 6 is answered with an echo
    }
    if (function == 16 && request.size() >= 9) {
        const quint16 address = wordAt(request, 2);
        const int quantity = wordAt(request, 4);
        const int byteCount = uchar(request[6]);
        if (quantity < 1 || quantity > 123 || byteCount != 2 * quantity || request.size() != 9 + byteCount)
            return {};
        std::vector<quint16> words(static_cast<std::size_t>(quantity));
        for (int k = 0; k < quantity; ++k)
            words[std::size_t(k)] = wordAt(request, 7 + 2 * k);
        if (!m_memory.writeAt(address, words))
            return {};
        return withCrc(request.first(6));
    }
    return {};
}
