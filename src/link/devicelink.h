#pragma once

// Qt
#include <QByteArray>

// What the register write service needs of a link to the device: whether it is
// open, and a way to hand it a request frame. The Modbus TCP connection and the
// serial link implement it; tests plug in a capturing one.
class DeviceLink
{
public:
    virtual ~DeviceLink() = default;

    virtual bool isLinkOpen() const = 0;
    virtual void sendFrame(const QByteArray &frame) = 0;
};
