// Discovery replies as they reach the module search: each piece of the input is
// one datagram on port 60000, taken in by the LAN side up to the module table's
// row, whose cells are then read as the grid reads them.
#include "fuzzinput.h"

#include "base/packetlog.h"
#include "lan/lanmodules.h"

namespace {
PacketLog *packetLog = nullptr;
LanModules *modules = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    packetLog = new PacketLog;
    modules = new LanModules(*packetLog);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ModuleTable &table = modules->table();
    table.clear();
    FuzzPieces pieces(data, size, 2);
    while (!pieces.atEnd())
        modules->HandleDiscoveryDatagram(QStringLiteral("192.168.1.20"), pieces.next());

    qsizetype shown = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < ModuleTable::ColumnCount; ++column)
            shown += table.cell(row, column).text.size();
    }
    // A row needs a reply of a known kind with a MAC; its cells always hold text.
    if (table.rowCount() > 0 && shown == 0)
        __builtin_trap();
    packetLog->clear();
    return 0;
}
