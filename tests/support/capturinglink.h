#pragma once

// Qt
#include <QByteArray>
#include <QList>
// std
#include <functional>

#include "link/devicelink.h"

// A link that keeps what it is given. An optional responder runs after each
// frame, for tests that answer a request the way a device would.
class CapturingLink : public DeviceLink
{
public:
    bool open = true;
    bool refuse = false; // open, but the bytes cannot go out (a socket closing)
    QList<QByteArray> frames;
    std::function<void(const QByteArray &)> responder;

    bool isLinkOpen() const override { return open; }
    bool sendFrame(const QByteArray &frame) override
    {
        if (!open || refuse)
            return false;
        frames.append(frame);
        if (responder)
            responder(frame);
        return true;
    }
};
