/*
 * Makes requests from register numbers and derives from each one its echo fields and its TCP
 * frame.
 */
#include "modbusrequest.h"

#include "modbusframes.h"

// std
#include <algorithm>

ModbusRequest ModbusRequest::single(quint16 reg, quint16 value)
{
    return {6, ModbusFrames::addressOf(reg), {value}, false, 0};
}

ModbusRequest ModbusRequest::run(quint16 firstRegister, QList<quint16> words, bool confirm)
{
    return {16, ModbusFrames::addressOf(firstRegister), std::move(words), confirm, 0};
}

ModbusRequest ModbusRequest::read(quint16 firstRegister, quint16 count)
{
    // The count is clamped to 1..125, so a count of 0 reads one register and 200 reads 125.
    return {3, ModbusFrames::addressOf(firstRegister), {}, true, quint16(std::clamp<int>(count, 1, MaxReadCount))};
}

quint16 ModbusRequest::firstRegister() const
{
    return quint16(address + ModbusFrames::FirstRegister);
}

PendingRequest ModbusRequest::fields() const
{
    quint16 valueOrCount = readCount;
    // A single write's value is 0 if words is empty; a run gives its word count.
    if (function == 6)
        valueOrCount = words.value(0);
    else if (function == 16)
        valueOrCount = quint16(words.size());
    return {ModbusFrames::UnitAddress, function, address, valueOrCount};
}

QByteArray ModbusRequest::tcpFrame() const
{
    if (function == 3)
        return ModbusFrames::tcpReadHolding(address, readCount);
    if (function == 6)
        return ModbusFrames::tcpWriteSingle(address, words.value(0));
    // Any function other than 3 or 6 is sent as function 16.
    return ModbusFrames::tcpWriteMultiple(address, std::span(words.constData(), words.size()));
}
