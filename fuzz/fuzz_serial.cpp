// The serial receive handler: the input's first bytes choose the request waiting
// on the wire (none, a single write or a run of writes), the rest are the chunks
// the port delivers one after another.
#include "fuzzinput.h"
#include "sinklink.h"

#include "link/seriallink.h"

namespace {
FuzzedWriter *fuzzed = nullptr;
SerialLink *serialLink = nullptr; // made once: it lists the computer's ports
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    fuzzed = new FuzzedWriter;
    serialLink = new SerialLink(fuzzed->log, fuzzed->writer);
    fuzzed->writer.setTcpLink(&fuzzed->other);
    fuzzed->writer.setSerialLink(serialLink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    // Closing the port drops what the line held before.
    serialLink->setPortOpen(false);
    fuzzed->startRequest(data);

    FuzzPieces pieces(data + 5, size - 5, 1);
    while (!pieces.atEnd()) {
        serialLink->HandleSerialReceive(pieces.next());
        if (serialLink->rxBuffer().count() > SerialRxBuffer::Capacity)
            __builtin_trap();
    }
    fuzzed->finish();
    return 0;
}
