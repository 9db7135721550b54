/*
 * Carries out a Modbus request PDU against a RegisterMemory. Functions 3, 6 and 16 are each
 * checked for exact size, count range and held registers before anything is read or written, and
 * every rejection is built by exception(). simIsExceptionPdu tells such answers apart by the high
 * bit of the function byte.
 */
#include "simmodbuswrite.h"

#include "registermemory.h"

// std
#include <vector>

namespace {
quint16 wordAt(const QByteArray &bytes, qsizetype offset)
{
    return quint16(quint8(bytes[offset]) << 8 | quint8(bytes[offset + 1]));
}

QByteArray exception(const QByteArray &pdu, quint8 code)
{
    QByteArray answer;
    // An empty PDU still yields a two-byte exception, with function byte 0x80.
    answer.append(char(quint8(pdu.isEmpty() ? 0 : pdu[0]) | 0x80));
    answer.append(char(code));
    return answer;
}
} // namespace

QByteArray simApplyPdu(RegisterMemory &memory, const QByteArray &pdu)
{
    const quint8 function = pdu.isEmpty() ? 0 : quint8(pdu[0]);
    if (function == 3) {
        if (pdu.size() != 5)
            return exception(pdu, 3);
        const quint16 address = wordAt(pdu, 1);
        const quint16 count = wordAt(pdu, 3);
        // At most 125 words, so the byte count 2 * count fits its one-byte field (at most 250).
        if (count < 1 || count > 125)
            return exception(pdu, 3);
        if (!memory.holdsAll(address, count))
            return exception(pdu, 2);
        QByteArray answer;
        answer.append(char(3));
        answer.append(char(2 * count));
        for (int i = 0; i < count; ++i) {
            // The read indexes from FirstRegister plus the sent offset, while holdsAll and writeAt
            // take the offset as sent.
            const quint16 value = memory.value(RegisterMemory::FirstRegister + address + i);
            answer.append(char(value >> 8));
            answer.append(char(value & 0xFF));
        }
        return answer;
    }
    if (function == 6) {
        if (pdu.size() != 5)
            return exception(pdu, 3);
        if (!memory.holdsAll(wordAt(pdu, 1), 1))
            return exception(pdu, 2);
        const quint16 value[] = {wordAt(pdu, 3)};
        // The request itself is the normal response to function 6.
        return memory.writeAt(wordAt(pdu, 1), value) ? pdu : exception(pdu, 2);
    }
    if (function == 16) {
        if (pdu.size() < 6)
            return exception(pdu, 3);
        const quint16 count = wordAt(pdu, 3);
        const int bytes = quint8(pdu[5]);
        // Example: a count of 2 needs a byte count of 4 and a PDU of 6 + 4 = 10 bytes.
        if (count < 1 || count > 123 || bytes != 2 * count || pdu.size() != 6 + bytes)
            return exception(pdu, 3);
        if (!memory.holdsAll(wordAt(pdu, 1), count))
            return exception(pdu, 2);
        std::vector<quint16> words(std::size_t(count), 0);
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = wordAt(pdu, 6 + 2 * qsizetype(i));
        // The reply is the request's first five bytes: function, address and quantity.
        return memory.writeAt(wordAt(pdu, 1), words) ? pdu.first(5) : exception(pdu, 2);
    }
    return exception(pdu, 1);
}

bool simIsExceptionPdu(const QByteArray &pdu)
{
    return !pdu.isEmpty() && (quint8(pdu[0]) & 0x80) != 0;
}
