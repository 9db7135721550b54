#pragma once

// Qt
#include <QByteArray>
#include <QList>
#include <QString>

// The fields a device's reply echoes back: unit, function, protocol address and
// the written value (function 6) or the number of registers (function 16).
struct PendingRequest
{
    quint16 unit = 0;
    quint16 function = 0;
    quint16 address = 0;
    quint16 valueOrCount = 0;

    bool operator==(const PendingRequest &) const = default;
};

// One request to the device as it was asked for: a register write (function 6
// or 16) or a read of holding registers (function 3). It owns its words from the
// moment it is made, so every repetition sends the same bytes whatever the
// caller does with its buffer meanwhile.
struct ModbusRequest
{
    static constexpr int MaxReadCount = 125;

    quint8 function = 6;   // 6: one register, 16: a run, 3: a read
    quint16 address = 0;   // protocol address of the first register
    QList<quint16> words;  // the value, or the run's words in order (writes)
    bool confirm = false;  // wait for the device's reply, repeating the request
    quint16 readCount = 0; // registers to read (function 3)

    static ModbusRequest single(quint16 reg, quint16 value);
    static ModbusRequest run(quint16 firstRegister, QList<quint16> words, bool confirm);
    // A read always waits for its reply.
    static ModbusRequest read(quint16 firstRegister, quint16 count);

    bool isRead() const { return function == 3; }
    quint16 firstRegister() const;
    PendingRequest fields() const;
    QByteArray tcpFrame() const;
};
