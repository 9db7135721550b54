/*
 * Keeps the received bytes within Capacity and renders them as a numbered hex dump.
 */
#include "serialrxbuffer.h"

#include "traffic.h"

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

