#pragma once

// Qt
#include <QByteArray>

class RegisterMemory;

// The device behind the relay module as Modbus RTU sees it: function 3, 6 and 16
// requests to unit 1 with a correct CRC read or change the memory and get the
// standard reply, or an exception for a register the device does not have;
// anything else gets no answer, as on a real bus.
class RtuDevice
{
public:
    static constexpr quint8 Unit = 1;

    explicit RtuDevice(RegisterMemory &memory)
        : m_memory(memory)
    {
    }

    // One complete request frame in, the reply frame out (empty: no answer).
    QByteArray handle(const QByteArray &request);
    // The exception reply a busy or failing device gives to a request it would
    // answer, leaving the memory alone (empty: no answer at all).
    QByteArray refuse(const QByteArray &request, quint8 code) const;

    // CRC-16/MODBUS computed bit by bit, independently of the configurator's table.
    static quint16 crc(const QByteArray &bytes);
    static QByteArray withCrc(QByteArray frame);

private:
    RegisterMemory &m_memory;
};
