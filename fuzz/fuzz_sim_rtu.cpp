// kalmo-sim's serial side: the input is the byte stream on the line, in pieces
// as the pseudo-terminal delivers them; an empty piece stands for the line
// falling silent. Requests are cut from it and answered by the device.
#include "fuzzinput.h"

#include "registermemory.h"
#include "rtudevice.h"
#include "rtuframesplitter.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    RegisterMemory memory;
    if (size > 0 && data[0] & 1)
        memory.setHeldRanges({{40001, 40999}, {43000, 43999}});
    RtuDevice device(memory);
    RtuFrameSplitter splitter;
    FuzzPieces pieces(data + std::min<std::size_t>(size, 1), size - std::min<std::size_t>(size, 1), 1);
    while (!pieces.atEnd()) {
        const QByteArray piece = pieces.next();
        if (piece.isEmpty()) {
            splitter.dropPartial();
            continue;
        }
        for (const QByteArray &request : splitter.feed(piece)) {
            const QByteArray reply = device.handle(request);
            // Whatever the device answers carries a correct CRC.
            if (!reply.isEmpty() && RtuDevice::crc(reply) != 0)
                __builtin_trap();
        }
    }
    return 0;
}
