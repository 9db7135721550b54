#pragma once

// Qt
#include <QByteArray>
#include <QList>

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

// The reply as the configurator will receive it under the given faults, each chunk
// taking its wire time (byteNs per byte); empty when no reply goes back.
QList<ReplyChunk> shapeReply(const QByteArray &reply, const SerialFaults &faults, qint64 byteNs);
