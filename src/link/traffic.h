#pragma once

#include "modbusreply.h"

// Qt
#include <QByteArray>
#include <QDateTime>
#include <QString>

// What crossed a link to the device, as the links report it. The packet log and
// the recorder both read these; trafficLogLine() is the one place that turns a
// record into text.
enum class TrafficLink { Tcp, Serial };
enum class TrafficDirection { Sent, Received };

struct TrafficRecord
{
    QDateTime time;
    TrafficLink link = TrafficLink::Serial;
    TrafficDirection direction = TrafficDirection::Sent;
    // A request in its Modbus TCP form, whichever link carried it; a reply as it
    // arrived (8 bytes over the serial link, a whole frame over TCP).
    QByteArray bytes;
    // Set on a reply that answered the request on the wire.
    bool confirmed = false;
    ModbusReply reply;

    static TrafficRecord request(TrafficLink link, const QByteArray &tcpFrame);
    static TrafficRecord response(TrafficLink link, const QByteArray &frame, const ModbusReply &reply, bool confirmed);
};

// "TX ==> 00 01 ... " with the request's function, register and data, or
// "RX [RS232] <== 1:01 2:06 ..." / "RX [TCP] <== ..." with the confirmation text
// when the reply confirmed a write, what a read brought, or an exception in words.
QString trafficLogLine(const TrafficRecord &record);

// "1:01 2:06 3:00 ": position, colon, byte in upper-case hex, space.
QString numberedDump(const QByteArray &bytes);

// The text a confirmed reply adds to its log line, beginning with its seven spaces.
QString confirmationText(const PendingRequest &reply);
