#pragma once

// Qt
#include <QSerialPort>

// The line settings of a serial port. The relay module speaks 115200 Bd, 8 data
// bits, no parity, one stop bit, no flow control.
struct SerialSettings
{
    qint32 baudRate = 115200;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    bool operator==(const SerialSettings &) const = default;
};
