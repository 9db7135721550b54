#include "serialfaults.h"

#include "rtudevice.h"

QList<ReplyChunk> shapeReply(const QByteArray &reply, const SerialFaults &faults, qint64 byteNs)
{
    if (reply.isEmpty() || faults.silent)
        return {};
    QByteArray bytes = reply;
    if (faults.replyUnit > 0 && bytes.size() > 2) {
        bytes[0] = char(faults.replyUnit);
        bytes = RtuDevice::withCrc(bytes.chopped(2));
    }
    if (faults.badCrc && bytes.size() >= 2) {
        bytes[bytes.size() - 2] = char(~uchar(bytes[bytes.size() - 2]));
        bytes[bytes.size() - 1] = char(~uchar(bytes[bytes.size() - 1]));
    }
    if (faults.strayByte)
        bytes.append('\0');

    const qint64 start = qint64(faults.delayMs) * 1'000'000;
    if (faults.splitAt <= 0 || faults.splitAt >= bytes.size())
        return {{bytes, start + bytes.size() * byteNs}};
    const QByteArray first = bytes.first(faults.splitAt);
    const QByteArray rest = bytes.mid(faults.splitAt);
    const qint64 firstDue = start + first.size() * byteNs;
    const qint64 pause = qint64(faults.splitPauseMs) * 1'000'000;
    return {{first, firstDue}, {rest, firstDue + pause + rest.size() * byteNs}};
}
