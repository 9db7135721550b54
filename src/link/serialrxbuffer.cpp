#include "serialrxbuffer.h"

#include "crc16modbus.h"
#include "modbusframes.h"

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
    QString text;
    text.reserve(m_bytes.size() * 7);
    for (int i = 0; i < m_bytes.size(); ++i)
        text += QStringLiteral("%1:%2 ").arg(i + 1).arg(uchar(m_bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
    return text;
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

QString confirmationText(const PendingRequest &reply)
{
    const QString hex = QStringLiteral("%1").arg(reply.function, 2, 16, QLatin1Char('0')).toUpper();
    const QString start = QStringLiteral("       potwierdzenie zapisu funkcji: 0x%1/%2").arg(hex).arg(reply.function);
    const int reg = int(reply.address) + ModbusFrames::FirstRegister;
    if (reply.function == 16)
        return start + QStringLiteral(" adres startowy: %1 [%2] ilość danych: %3").arg(reg).arg(reply.address).arg(reply.valueOrCount);
    return start + QStringLiteral(" adres: %1 [%2] zapisana wartość: %3").arg(reg).arg(reply.address).arg(reply.valueOrCount);
}
