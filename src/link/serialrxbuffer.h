#pragma once

// Qt
#include <QByteArray>
#include <QString>


// What the relay module has sent back so far: up to 1000 bytes gathered chunk by
// chunk until they form exactly one reply (ModbusReplies::scanRtu tells). Bytes
// that never make one (noise, two replies at once) stay until the buffer overflows.
class SerialRxBuffer
{
public:
    static constexpr int Capacity = 1000;

    // A chunk that would take the buffer past its capacity empties it and becomes
    // the start of the new content (its last bytes when it alone is too long).
    void append(const QByteArray &chunk);
    void clear() { m_bytes.clear(); }

    int count() const { return int(m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }

    // "1:01 2:06 3:00 ": position, colon, byte in upper-case hex, space.
    QString dumpText() const;

private:
    QByteArray m_bytes;
};
