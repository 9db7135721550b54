#include "serialrxbuffer.h"

#include "crc16modbus.h"
#include "traffic.h"

namespace {
quint16 wordAt(const QByteArray &bytes, int index)
{
    return quint16((uchar(bytes[index]) << 8) | uchar(bytes[index + 1]));
}
} // namespace

void SerialRxBuffer::append(const QByteArray &chunk)
{
    if (m_bytes.size() + chunk.size() > Capacity) {
        m_bytes = chunk.right(Capacity);
        return;
    }
    m_bytes.append(chunk);
}

QString SerialRxBuffer::dumpText() const
{
    return numberedDump(m_bytes);
}

bool SerialRxBuffer::holdsReply() const
{
    return m_bytes.size() == ReplyLength && (m_bytes[1] == 6 || m_bytes[1] == 16);
}

bool SerialRxBuffer::replyCrcOk() const
{
    if (m_bytes.size() != ReplyLength)
        return false;
    const quint16 stated = quint16(uchar(m_bytes[6]) | (uchar(m_bytes[7]) << 8));
    return Crc16Modbus(m_bytes.first(6)) == stated;
}

PendingRequest SerialRxBuffer::replyFields() const
{
    if (m_bytes.size() != ReplyLength)
        return {};
    return {quint16(uchar(m_bytes[0])), quint16(uchar(m_bytes[1])), wordAt(m_bytes, 2), wordAt(m_bytes, 4)};
}

