#pragma once

#include "testbytes.h"

// Qt
#include <QByteArray>

// Discovery replies for tests, written out byte by byte so they do not share
// the encoder of the simulator or the decoder of the program.
namespace DiscoveryReplies {

// A QUOR3 reply with mask 255.255.255.0, gateway 192.168.1.1, version 3-12-245-b,
// no master and no configurator, cut or padded with zeros to size.
inline QByteArray quor3(const char *macHex, const char *ipHex, const QByteArray &description = "Modul",
                        int size = 115)
{
    QByteArray reply = QByteArray("QUOR3") + hex(ipHex) + hex("FFFFFF00 C0A80101") + hex(macHex) + hex("03 0000")
        + description.leftJustified(50, ' ') + hex("62 00F5 000000 000C 00000000000000");
    return reply.leftJustified(size, '\0').left(size);
}

} // namespace DiscoveryReplies
