/*
 * Makes register writes and derives from each one both the Modbus TCP frame to send and the fields
 * a reply echoes. The function code chooses between the single-register form and the run form.
 */
#include "writerequest.h"

#include "modbusframes.h"

WriteRequest WriteRequest::single(quint16 reg, quint16 value)
{
    return {6, ModbusFrames::addressOf(reg), {value}, false};
}

WriteRequest WriteRequest::run(quint16 firstRegister, QList<quint16> words, bool confirm)
{
    return {16, ModbusFrames::addressOf(firstRegister), std::move(words), confirm};
}

PendingRequest WriteRequest::fields() const
{
    // Function 6 echoes the written value and function 16 the word count, so a run of three words
    // gives 3.
    const quint16 valueOrCount = function == 6 ? words.value(0) : quint16(words.size());
    return {ModbusFrames::UnitAddress, function, address, valueOrCount};
}

QByteArray WriteRequest::tcpFrame() const
{
    if (function == 6)
        return ModbusFrames::tcpWriteSingle(address, words.value(0));
    return ModbusFrames::tcpWriteMultiple(address, std::span(words.constData(), words.size()));
}
