// The serial receive handler: the input's first bytes choose the request waiting
// on the wire (none, a single write or a run of writes), the rest are the chunks
// the port delivers one after another.
#include "fuzzinput.h"
#include "sinklink.h"

#include "base/packetlog.h"
#include "link/registerwriteservice.h"
#include "link/seriallink.h"

// Qt
#include <QCoreApplication>

namespace {
PacketLog *packetLog = nullptr;
RegisterWriteService *writer = nullptr;
SerialLink *serialLink = nullptr; // made once: it lists the computer's ports
SinkLink other;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    packetLog = new PacketLog;
    writer = new RegisterWriteService(*packetLog);
    serialLink = new SerialLink(*packetLog, *writer);
    writer->setTcpLink(&other);
    writer->setSerialLink(serialLink);
    // A request not confirmed by the input's chunks gives up at the next turn of
    // the event loop, so every input starts with none waiting.
    writer->setConfirmationTimeout(0);
    writer->setAttempts(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    // Closing the port drops what the line held before.
    serialLink->setPortOpen(false);

    const quint16 reg = quint16(data[1] << 8 | data[2]);
    const quint16 value = quint16(data[3] << 8 | data[4]);
    switch (data[0] % 3) {
    case 1: writer->WriteRegister(reg, value); break;
    case 2:
        for (int w = 1; w <= value % 8 + 1; ++w)
            writer->WriteBuffer(w) = quint16(w * 257);
        writer->SendWriteMultiple(reg, value % 8 + 1);
        break;
    default: break;
    }

    FuzzPieces pieces(data + 5, size - 5, 1);
    while (!pieces.atEnd()) {
        serialLink->HandleSerialReceive(pieces.next());
        if (serialLink->rxBuffer().count() > SerialRxBuffer::Capacity)
            __builtin_trap();
    }
    for (int turn = 0; turn < 100 && writer->busy(); ++turn)
        QCoreApplication::processEvents();
    if (writer->busy())
        __builtin_trap(); // a request that neither finished nor gave up
    packetLog->clear();
    return 0;
}
