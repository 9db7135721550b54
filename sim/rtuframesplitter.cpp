#include "rtuframesplitter.h"

namespace {
// Length of the frame at the start of bytes, 0 while not yet known, -1 when the
// function is not one whose length this device knows.
qsizetype frameLength(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return 0;
    switch (uchar(bytes[1])) {
    case 3:
    case 6: return 8;
    case 16: return bytes.size() < 7 ? 0 : 9 + uchar(bytes[6]);
    default: return -1;
    }
}
} // namespace

QList<QByteArray> RtuFrameSplitter::feed(const QByteArray &bytes)
{
    m_pending.append(bytes);
    QList<QByteArray> frames;
    for (;;) {
        const qsizetype length = frameLength(m_pending);
        if (length <= 0 || m_pending.size() < length)
            break;
        frames.append(m_pending.first(length));
        m_pending.remove(0, length);
    }
    return frames;
}
