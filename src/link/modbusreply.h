#pragma once

#include "modbusrequest.h"

// Qt
#include <QByteArray>
#include <QList>
#include <QString>
// std
#include <optional>

// A reply from the device, whichever link brought it: the echo of a write, the
// words of a read, or an exception.
struct ModbusReply
{
    quint8 unit = 0;
    quint8 function = 0;      // as sent back: with 0x80 added for an exception
    quint8 exceptionCode = 0; // set for an exception
    PendingRequest echo;      // a write reply: unit, function, address, value or count
    QList<quint16> words;     // a read reply

    bool isException() const { return (function & 0x80) != 0; }
    quint8 requestFunction() const { return function & 0x7F; }
};

namespace ModbusReplies {

// What the start of a serial receive buffer holds.
enum class RtuState {
    Incomplete, // could still become a reply
    Complete,   // a whole reply of `length` bytes
    Unknown,    // no reply this program knows starts here
};

struct RtuScan
{
    RtuState state = RtuState::Incomplete;
    qsizetype length = 0;
    bool crcOk = false;
    ModbusReply reply;
};

// Function 6 and 16 replies are 8 bytes, function 3 replies 5 plus their byte
// count, exceptions 5.
RtuScan scanRtu(const QByteArray &buffer);

// The reply in one whole Modbus TCP frame (header included); nothing when the
// frame holds no reply to function 3, 6 or 16.
std::optional<ModbusReply> fromTcpFrame(const QByteArray &frame);

// An exception code in words, as the installer reads it.
QString exceptionText(quint8 code);

} // namespace ModbusReplies
