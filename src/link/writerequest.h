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

// One register write as it was asked for. It owns its words from the moment it
// is made, so every repetition sends the same bytes whatever the caller does
// with its buffer meanwhile.
struct WriteRequest
{
    quint8 function = 6;   // 6: one register, 16: a run
    quint16 address = 0;   // protocol address of the first register
    QList<quint16> words;  // the value, or the run's words in order
    bool confirm = false;  // wait for the device's reply, repeating the request

    static WriteRequest single(quint16 reg, quint16 value);
    static WriteRequest run(quint16 firstRegister, QList<quint16> words, bool confirm);

    PendingRequest fields() const;
    QByteArray tcpFrame() const;
};
