#pragma once

// Qt
#include <QByteArray>
#include <QList>

// A Modbus TCP request as the device reads it: function, first register
// (protocol address + 40001) and the values written. Decoded here by hand, not
// with the program's own encoder, so a test cannot agree with it on a bug.
struct SentRequest
{
    int function = 0;
    int firstRegister = 0;
    QList<int> values;

    static SentRequest fromTcp(const QByteArray &frame)
    {
        SentRequest request;
        auto byteAt = [&frame](int i) { return int(quint8(frame.at(i))); };
        if (frame.size() < 12)
            return request;
        request.function = byteAt(7);
        request.firstRegister = (byteAt(8) << 8 | byteAt(9)) + 40001;
        if (request.function == 6) {
            request.values.append(byteAt(10) << 8 | byteAt(11));
        } else if (request.function == 16) {
            const int count = byteAt(10) << 8 | byteAt(11);
            for (int k = 0; k < count && 14 + 2 * k < frame.size(); ++k)
                request.values.append(byteAt(13 + 2 * k) << 8 | byteAt(14 + 2 * k));
        }
        return request;
    }

    // The RTU form is the TCP form from the unit address on, plus the CRC.
    static SentRequest fromRtu(const QByteArray &frame)
    {
        return fromTcp(QByteArray(6, '\0') + frame.left(frame.size() - 2));
    }

    // Every frame a capturing link kept, in order.
    static QList<SentRequest> allFromRtu(const QList<QByteArray> &frames)
    {
        QList<SentRequest> requests;
        for (const QByteArray &frame : frames)
            requests.append(fromRtu(frame));
        return requests;
    }
    static QList<SentRequest> allFromTcp(const QList<QByteArray> &frames)
    {
        QList<SentRequest> requests;
        for (const QByteArray &frame : frames)
            requests.append(fromTcp(frame));
        return requests;
    }
};
