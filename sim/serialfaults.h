#pragma once

// Qt
#include <QByteArray>
#include <QList>
#include <QString>
// std
#include <optional>

// The ways the simulated relay module can misbehave, chosen by command-line options.
struct SerialFaults
{
    bool silent = false;     // apply requests, send no reply
    bool badCrc = false;     // reply with its CRC bytes inverted
    int replyUnit = 0;       // >0: replies come from this unit address instead
    int splitAt = 0;         // >0: reply in two chunks, the first this long
    int splitPauseMs = 20;   // quiet time between the two chunks
    bool strayByte = false;  // one 0x00 byte after the reply
    int delayMs = 0;         // extra time before the reply starts
    int stopAfter = -1;      // >=0: requests after this many are neither applied nor answered
    int ignoredRegister = 0; // >0: writes starting at this register are neither applied nor answered
    int exceptionCode = 0;   // >0: refuse every request with this exception, applying nothing

    // Request number n (counting from 1), writing from firstRegister on, reaches
    // the device at all.
    bool reachesDevice(int n, int firstRegister) const
    {
        return (stopAfter < 0 || n <= stopAfter) && (ignoredRegister <= 0 || firstRegister != ignoredRegister);
    }
};

// One piece of a reply and when it has fully arrived at the configurator, counted
// from the moment the request has left the wire.
struct ReplyChunk
{
    QByteArray bytes;
    qint64 dueNs = 0;
};

// "fault <name> <value>" typed on the simulator's standard input, applied to
// faults: silent, bad-crc and stray-byte take on/off, split, delay, reply-unit,
// exception and ignore-register a number (0 turns them off); "fault off" clears
// every fault. Returns what to print, nothing when the command is not a fault.
std::optional<QString> applyFaultCommand(SerialFaults &faults, const QString &command);

// The reply as the configurator will receive it under the given faults, each chunk
// taking its wire time (byteNs per byte); empty when no reply goes back.
QList<ReplyChunk> shapeReply(const QByteArray &reply, const SerialFaults &faults, qint64 byteNs);
