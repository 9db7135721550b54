#pragma once

// Qt
#include <QByteArray>
#include <QList>
#include <QMap>
// std
#include <optional>

#include "link/registerwriteservice.h"

// A device as far as a test needs one: reads function 16 requests off the wire
// (Modbus TCP or RTU), keeps the registers they write and gives back the fields
// its reply would echo. The parsing is the test's own, not the program's encoder.
class RegisterDevice
{
public:
    struct Run
    {
        int firstRegister = 0;
        QList<quint16> values;
    };

    QMap<int, quint16> memory; // register number -> value
    QList<Run> runs;           // every function 16 request, in order

    // Returns the reply's fields, or nothing for a frame that is not a well-formed
    // function 16 request (which a device would not answer).
    std::optional<PendingRequest> receive(const QByteArray &frame, bool overTcp)
    {
        QByteArray pdu;
        if (overTcp) {
            if (frame.size() < 7 || word(frame, 4) != frame.size() - 6)
                return std::nullopt;
            pdu = frame.mid(6);
        } else {
            if (frame.size() < 4)
                return std::nullopt;
            pdu = frame.first(frame.size() - 2);
            const quint16 crc = quint16(uchar(frame[frame.size() - 2]) | (uchar(frame[frame.size() - 1]) << 8));
            if (crc16(pdu) != crc)
                return std::nullopt;
        }
        if (pdu.size() < 6 || uchar(pdu[1]) != 0x10)
            return std::nullopt;
        const quint16 address = word(pdu, 2);
        const quint16 count = word(pdu, 4);
        if (pdu.size() != 7 + 2 * count || uchar(pdu[6]) != 2 * count)
            return std::nullopt;
        Run run{address + 40001, {}};
        for (int k = 0; k < count; ++k) {
            run.values.append(word(pdu, 7 + 2 * k));
            memory.insert(run.firstRegister + k, run.values.last());
        }
        runs.append(run);
        return PendingRequest{quint16(uchar(pdu[0])), 16, address, count};
    }

private:
    // Bit by bit, so the check does not lean on the program's table.
    static quint16 crc16(const QByteArray &bytes)
    {
        quint16 crc = 0xFFFF;
        for (char byte : bytes) {
            crc ^= uchar(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
        }
        return crc;
    }

    static quint16 word(const QByteArray &bytes, int at)
    {
        return quint16((uchar(bytes[at]) << 8) | uchar(bytes[at + 1]));
    }
};
