#include "simmodbustcp.h"

// std
#include <vector>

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

QByteArray exception(const QByteArray &request, quint8 code)
{
    QByteArray pdu;
    pdu.append(char(quint8(request[7]) | 0x80));
    pdu.append(char(code));
    return response(request, pdu);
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
    const quint8 function = quint8(request[7]);
    if (function == 6) {
        if (request.size() != 12)
            return exception(request, 3);
        const quint16 value[] = {wordAt(request, 10)};
        if (!module.registers.writeAt(wordAt(request, 8), value))
            return exception(request, 2);
        return request;
    }
    if (function == 16) {
        if (request.size() < 13)
            return exception(request, 3);
        const quint16 address = wordAt(request, 8);
        const quint16 count = wordAt(request, 10);
        const int bytes = quint8(request[12]);
        if (count < 1 || count > 123 || bytes != 2 * count || request.size() != 13 + bytes)
            return exception(request, 3);
        std::vector<quint16> words(std::size_t(count), 0);
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = wordAt(request, 13 + 2 * qsizetype(i));
        if (!module.registers.writeAt(address, words))
            return exception(request, 2);
        return response(request, request.mid(7, 5));
    }
    return exception(request, 1);
}
