#pragma once

#include "link/devicelink.h"

// Stands for the other link, so the write service sends its requests (to
// nowhere) and waits for the replies the fuzzed link receives.
class SinkLink : public DeviceLink
{
public:
    bool isLinkOpen() const override { return true; }
    void sendFrame(const QByteArray &) override {}
};
