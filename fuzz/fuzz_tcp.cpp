// Modbus TCP responses as the connection reads them: the input's first bytes
// choose the request waiting on the wire, the rest are the reads off the socket
// one after another, reassembled into frames by the link.
#include "fuzzinput.h"
#include "sinklink.h"

#include "base/packetlog.h"
#include "link/registerwriteservice.h"
#include "link/modbustcpreader.h"
#include "link/tcplink.h"

// Qt
#include <QCoreApplication>

namespace {
PacketLog *packetLog = nullptr;
RegisterWriteService *writer = nullptr;
TcpLink *tcpLink = nullptr;
SinkLink other;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    packetLog = new PacketLog;
    writer = new RegisterWriteService(*packetLog);
    tcpLink = new TcpLink(*packetLog, *writer);
    writer->setSerialLink(&other);
    writer->setTcpLink(tcpLink);
    // A request not confirmed by the input's reads gives up at the next turn of
    // the event loop, so every input starts with none waiting.
    writer->setConfirmationTimeout(0);
    writer->setAttempts(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    // The start of a frame may be left from the input before: more than a frame
    // of bytes that start none empties the link's buffer, as on a new connection.
    tcpLink->HandleTcpReceive(QByteArray(6 + ModbusTcpReader::MaxLength + 6, '\xFF'));
    for (int turn = 0; turn < 100 && writer->busy(); ++turn)
        QCoreApplication::processEvents();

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

    FuzzPieces pieces(data + 5, size - 5, 2);
    while (!pieces.atEnd())
        tcpLink->HandleTcpReceive(pieces.next());
    for (int turn = 0; turn < 100 && writer->busy(); ++turn)
        QCoreApplication::processEvents();
    if (writer->busy())
        __builtin_trap(); // a request that neither finished nor gave up
    packetLog->clear();
    return 0;
}
