#pragma once

// Qt
#include <QByteArray>
#include <QString>
// std
#include <span>

// Modbus request frames as the program sends them: transaction 1, protocol 0,
// unit 1. Register r is sent as protocol address r - 40001.
namespace ModbusFrames {

constexpr quint16 FirstRegister = 40001;
constexpr quint8 UnitAddress = 1;
constexpr quint16 TransactionId = 1; // every TCP request carries it
constexpr int MaxRunLength = 123;

quint16 addressOf(quint16 reg);

// Modbus TCP function 6: 12 bytes.
QByteArray tcpWriteSingle(quint16 address, quint16 value);
// Modbus TCP function 16: 13 + 2 * count bytes.
QByteArray tcpWriteMultiple(quint16 address, std::span<const quint16> words);
// Modbus TCP function 3, reading count holding registers: 12 bytes.
QByteArray tcpReadHolding(quint16 address, quint16 count);
// The RTU form of a TCP request: unit onwards, then the CRC low byte first.
QByteArray rtuFromTcp(const QByteArray &tcpFrame);

// Every byte as two upper-case hex digits followed by a space.
QString hexDump(const QByteArray &bytes);

} // namespace ModbusFrames
