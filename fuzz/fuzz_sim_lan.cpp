// kalmo-sim's LAN commands: each piece of the input is one datagram on port
// 60000, handled as a search, a save or a recorder command by one module.
#include "fuzzinput.h"

#include "simlanmodule.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    SimLanModule module;
    module.mac = QByteArray::fromHex("001A2B3C4D5E");
    module.ip = {192, 168, 1, 20};
    module.description = "Rozdzielnia";
    FuzzPieces pieces(data, size, 2);
    while (!pieces.atEnd()) {
        const QByteArray datagram = pieces.next();
        if (simHandleFeedCommand(module, datagram, 0x0A000007))
            continue;
        for (const QByteArray &reply : simHandleLanDatagram(module, datagram)) {
            if (!reply.startsWith("QUOR"))
                __builtin_trap();
        }
        if (module.description.size() > 50)
            __builtin_trap();
        if (module.forwarding)
            simFeedPacket(module, true, datagram);
    }
    return 0;
}
