// Modbus TCP responses as the connection reads them: the input's first bytes
// choose the request waiting on the wire, the rest are the reads off the socket
// one after another, reassembled into frames by the link.
#include "fuzzinput.h"
#include "sinklink.h"

#include "link/modbustcpreader.h"
#include "link/tcplink.h"

namespace {
FuzzedWriter *fuzzed = nullptr;
TcpLink *tcpLink = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    fuzzed = new FuzzedWriter;
    tcpLink = new TcpLink(fuzzed->log, fuzzed->writer);
    fuzzed->writer.setSerialLink(&fuzzed->other);
    fuzzed->writer.setTcpLink(tcpLink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    // The start of a frame may be left from the input before: more than a frame
    // of bytes that start none empties the link's buffer, as on a new connection.
    tcpLink->HandleTcpReceive(QByteArray(6 + ModbusTcpReader::MaxLength + 6, '\xFF'));
    fuzzed->settle();
    fuzzed->startRequest(data);

    FuzzPieces pieces(data + 5, size - 5, 2);
    while (!pieces.atEnd())
        tcpLink->HandleTcpReceive(pieces.next());
    fuzzed->finish();
    return 0;
}
