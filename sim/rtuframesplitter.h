#pragma once

// Qt
#include <QByteArray>
#include <QList>

// Cuts the byte stream of a serial line into Modbus RTU requests as soon as each
// is complete: function 3 and 6 frames are 8 bytes, function 16 frames 9 plus
// their byte count. Bytes that start no such frame wait for the line to fall silent and
// are then dropped (dropPartial), as a device resynchronises on the gap.
class RtuFrameSplitter
{
public:
    QList<QByteArray> feed(const QByteArray &bytes);
    bool hasPartial() const { return !m_pending.isEmpty(); }
    const QByteArray &partial() const { return m_pending; }
    void dropPartial() { m_pending.clear(); }

private:
    QByteArray m_pending;
};
