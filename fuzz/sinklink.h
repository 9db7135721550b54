#pragma once

#include "base/packetlog.h"
#include "link/devicelink.h"
#include "link/registerwriteservice.h"

// Qt
#include <QCoreApplication>
// std
#include <cstdint>

// Stands for the other link, so the write service sends its requests (to
// nowhere) and waits for the replies the fuzzed link receives.
class SinkLink : public DeviceLink
{
public:
    bool isLinkOpen() const override { return true; }
    bool sendFrame(const QByteArray &) override { return true; }
};

// The write service a fuzzed link confirms into. A request the input's bytes do
// not confirm gives up at the next turn of the event loop, so every input
// starts with none waiting.
class FuzzedWriter
{
public:
    PacketLog log;
    RegisterWriteService writer{log};
    SinkLink other;

    FuzzedWriter()
    {
        writer.setConfirmationTimeout(0);
        writer.setAttempts(1);
    }

    // The input's first five bytes choose the request waiting on the wire:
    // none, a single write, or a run of one to eight registers.
    void startRequest(const std::uint8_t *data)
    {
        const quint16 reg = quint16(data[1] << 8 | data[2]);
        const quint16 value = quint16(data[3] << 8 | data[4]);
        switch (data[0] % 3) {
        case 1: writer.WriteRegister(reg, value); break;
        case 2:
            for (int w = 1; w <= value % 8 + 1; ++w)
                writer.WriteBuffer(w) = quint16(w * 257);
            writer.SendWriteMultiple(reg, value % 8 + 1);
            break;
        default: break;
        }
    }

    void settle()
    {
        for (int turn = 0; turn < 100 && writer.busy(); ++turn)
            QCoreApplication::processEvents();
    }

    // After the input: the request has finished or given up, and the log is
    // emptied for the next one.
    void finish()
    {
        settle();
        if (writer.busy())
            __builtin_trap(); // a request that neither finished nor gave up
        log.clear();
    }
};
