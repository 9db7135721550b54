#pragma once

// Qt
#include <QByteArray>

// What the register write service needs of a link to the device: whether it is
// open, and a way to hand it a request frame. The Modbus TCP connection and the
// serial link implement it; tests plug in a capturing one.
//
// sendFrame says whether the link took the whole frame on its way to the device
// (handed to the operating system); false means nothing of it will go out, and
// the request was not sent.
class DeviceLink
{
public:
    virtual ~DeviceLink() = default;

    virtual bool isLinkOpen() const = 0;
    virtual bool sendFrame(const QByteArray &frame) = 0;
};
