#pragma once

// Qt
#include <QByteArray>
#include <QString>

#include "writerequest.h"

// What the relay module has sent back so far: up to 1000 bytes gathered chunk by
// chunk until they form one 8-byte write reply. Bytes that never make such a reply
// (an exception reply, noise, two replies at once) stay until the buffer overflows.
class SerialRxBuffer
{
public:
    static constexpr int Capacity = 1000;
    static constexpr int ReplyLength = 8;

    // A chunk that would take the buffer past its capacity empties it and becomes
    // the start of the new content (its last bytes when it alone is too long).
    void append(const QByteArray &chunk);
    void clear() { m_bytes.clear(); }

    int count() const { return int(m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }

    // "1:01 2:06 3:00 ": position, colon, byte in upper-case hex, space.
    QString dumpText() const;

    // Exactly eight bytes with function 6 or 16 in the second: a reply to examine.
    bool holdsReply() const;
    // The reply's CRC (bytes 7 and 8, low first) is that of its first six bytes.
    bool replyCrcOk() const;
    // Unit, function, address and value or quantity as the reply states them.
    PendingRequest replyFields() const;

private:
    QByteArray m_bytes;
};
