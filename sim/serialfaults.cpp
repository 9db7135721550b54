/*
 * Applies the simulator's reply faults. shapeReply turns one device reply into the chunks put on
 * the wire, each with the time it has fully arrived. applyFaultCommand edits a SerialFaults from a
 * typed command line. Times are offsets in nanoseconds that the caller adds to the moment the
 * request has left the wire.
 */
#include "serialfaults.h"

#include "rtudevice.h"

QList<ReplyChunk> shapeReply(const QByteArray &reply, const SerialFaults &faults, qint64 byteNs)
{
    if (reply.isEmpty() || faults.silent)
        return {};
    QByteArray bytes = reply;
    // The unit byte is changed before the CRC is recomputed, so the reply still passes its check,
    // only from another unit; a bad-CRC fault afterwards spoils this fresh CRC.
    if (faults.replyUnit > 0 && bytes.size() > 2) {
        bytes[0] = char(faults.replyUnit);
        bytes = RtuDevice::withCrc(bytes.chopped(2));
    }
    if (faults.badCrc && bytes.size() >= 2) {
        bytes[bytes.size() - 2] = char(~uchar(bytes[bytes.size() - 2]));
        bytes[bytes.size() - 1] = char(~uchar(bytes[bytes.size() - 1]));
    }
    // The stray byte is appended after the CRC, so it also counts toward the split length and the
    // wire time.
    if (faults.strayByte)
        bytes.append('\0');

    const qint64 start = qint64(faults.delayMs) * 1'000'000;
    // A split at 0, or at or past the reply's length, sends it whole. For example, 8 bytes at
    // 86805 ns a byte with no delay are due 694440 ns after the request.
    if (faults.splitAt <= 0 || faults.splitAt >= bytes.size())
        return {{bytes, start + bytes.size() * byteNs}};
    const QByteArray first = bytes.first(faults.splitAt);
    const QByteArray rest = bytes.mid(faults.splitAt);
    const qint64 firstDue = start + first.size() * byteNs;
    const qint64 pause = qint64(faults.splitPauseMs) * 1'000'000;
    // The rest starts after the first part has arrived plus the pause. Split 3 on an 8-byte reply
    // gives chunks of 3 and 5 bytes, the second due 20 ms plus 5 byte times after the first.
    return {{first, firstDue}, {rest, firstDue + pause + rest.size() * byteNs}};
}

std::optional<QString> applyFaultCommand(SerialFaults &faults, const QString &command)
{
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0] != u"fault")
        return std::nullopt;
    if (words.size() == 2 && words[1] == u"off") {
        // Resets every field to its default, including stopAfter and splitPauseMs, which no fault
        // command can set.
        faults = SerialFaults{};
        return QStringLiteral("fault off");
    }
    const QString usage = QStringLiteral("fault: needs \"off\", silent|bad-crc|stray-byte on|off, or "
                                         "split|delay|reply-unit|exception|ignore-register <n>");
    if (words.size() != 3)
        return usage;
    const QString &name = words[1];
    const QString &value = words[2];
    if (name == u"silent" || name == u"bad-crc" || name == u"stray-byte") {
        if (value != u"on" && value != u"off")
            return usage;
        bool &flag = name == u"silent" ? faults.silent : name == u"bad-crc" ? faults.badCrc : faults.strayByte;
        flag = value == u"on";
    } else {
        bool ok = false;
        const int number = value.toInt(&ok);
        // Zero passes for every numeric fault and switches it off, since each is tested as greater
        // than zero.
        if (!ok || number < 0)
            return usage;
        if (name == u"split")
            faults.splitAt = number;
        else if (name == u"delay")
            faults.delayMs = number;
        else if (name == u"reply-unit")
            faults.replyUnit = number;
        else if (name == u"exception" && number <= 255)
            faults.exceptionCode = number;
        else if (name == u"ignore-register" && (number == 0 || number >= 40001))
            faults.ignoredRegister = number;
        else
            return usage;
    }
    return QStringLiteral("fault %1 = %2").arg(name, value);
}
