// kalmo-sim's Modbus TCP server side: the input is what a connection receives,
// in reads; whole frames are taken off the front and answered by the module.
#include "fuzzinput.h"

#include "simmodbustcp.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    SimLanModule module;
    QByteArray received;
    FuzzPieces pieces(data, size, 2);
    while (!pieces.atEnd()) {
        received.append(pieces.next());
        while (const std::optional<QByteArray> request = simTakeModbusTcpFrame(received)) {
            const QByteArray response = simModbusTcpReply(module, *request);
            // The length field counts the unit and the PDU that follow it.
            if (response.size() < 9 || (uchar(response[4]) << 8 | uchar(response[5])) != response.size() - 6)
                __builtin_trap();
        }
        if (received.size() > 6 + 254 + 65535)
            __builtin_trap();
    }
    return 0;
}
