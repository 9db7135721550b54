#pragma once


// Qt
#include <QByteArray>
#include <QList>

// Reassembly of the Modbus TCP frames a module sends, as a pure function of the
// bytes received so far: whole frames come out, an unfinished one stays, and
// bytes that cannot start a frame (protocol identifier not 0, a length no Modbus
// frame has) are dropped, since a byte stream cannot be resynchronised.
struct ModbusTcpSplit
{
    QList<QByteArray> frames;
    QByteArray rest;       // the start of the next frame, never more than one frame
    qsizetype dropped = 0; // bytes thrown away as not Modbus TCP
};

namespace ModbusTcpReader {

constexpr qsizetype HeaderSize = 6;  // transaction, protocol, length
constexpr int MaxLength = 254;       // unit + PDU of the largest Modbus frame

ModbusTcpSplit split(const QByteArray &received);

} // namespace ModbusTcpReader
