// Writes the seed corpora in corpus/ from real frames: what the simulated
// modules and device answer, what the configurator sends, and a configuration
// file as the program saves it. Run after a change of the frame formats:
//   build-fuzz/fuzz/fuzz_makecorpus fuzz/corpus
#include "config/configfile.h"
#include "config/registerimage.h"
#include "dali/dalirecordtable.h"
#include "lan/saveparamspacket.h"
#include "link/modbusframes.h"
#include "registermemory.h"
#include "rtudevice.h"
#include "simlanmodule.h"
#include "simmodbustcp.h"

// Qt
#include <QCoreApplication>
#include <QDir>
#include <QFile>
// std
#include <array>
#include <cstdio>

namespace {
QString root;

// Pieces behind lengths of lengthBytes bytes, the way FuzzPieces cuts them.
QByteArray pieces(const QList<QByteArray> &parts, int lengthBytes)
{
    QByteArray out;
    for (const QByteArray &part : parts) {
        if (lengthBytes == 2)
            out.append(char(part.size() >> 8));
        out.append(char(part.size() & 0xFF));
        out.append(part);
    }
    return out;
}

void seed(const QString &target, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(root + u'/' + target);
    QFile file(root + u'/' + target + u'/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

SimLanModule module(SimLanModule::Kind kind, quint8 last, quint8 ipLast)
{
    SimLanModule m;
    m.kind = kind;
    m.mac = QByteArray::fromHex("001A2B3C4D00");
    m.mac[5] = char(last);
    m.ip = {192, 168, 1, ipLast};
    m.gateway = {192, 168, 1, 1};
    m.description = "Rozdzielnia piętro 1";
    return m;
}

// The request header of the serial and TCP targets: which request waits.
QByteArray waiting(quint8 mode, quint16 reg, quint16 value)
{
    const char bytes[] = {char(mode), char(reg >> 8), char(reg & 0xFF), char(value >> 8), char(value & 0xFF)};
    return QByteArray(bytes, sizeof bytes);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);
    using namespace ModbusFrames;
    const std::array<quint16, 3> words{7, 300, 65535};

    // Discovery: each generation's reply, a connected QUOR3, two at one address.
    SimLanModule quor3 = module(SimLanModule::Kind::Quor3, 1, 20);
    quor3.master = {4, 1, {192, 168, 1, 50}, QByteArray::fromHex("00AABBCCDDEE")};
    quor3.configurator = {4, 0, {192, 168, 1, 60}, QByteArray::fromHex("00AABBCCDDEF")};
    seed("discovery", "quorb", pieces({simDiscoveryReply(module(SimLanModule::Kind::Quorb, 2, 21))}, 2));
    seed("discovery", "quor2", pieces({simDiscoveryReply(module(SimLanModule::Kind::Quor2, 3, 22))}, 2));
    seed("discovery", "quor3-linked", pieces({simDiscoveryReply(quor3)}, 2));
    seed("discovery", "same-address",
         pieces({simDiscoveryReply(module(SimLanModule::Kind::Quor3, 4, 30)),
                 simDiscoveryReply(module(SimLanModule::Kind::Quor3, 5, 30)),
                 simDiscoveryReply(module(SimLanModule::Kind::Quor3, 4, 30))},
                2));

    // Feed: a polled read and its answer, a write, a text message.
    SimLanModule forwarding = module(SimLanModule::Kind::Quor3, 6, 40);
    RtuDevice device(forwarding.registers);
    const QByteArray read = tcpReadHolding(30, 4);
    const QByteArray write = tcpWriteMultiple(3000, words);
    seed("feed", "poll", pieces({simFeedPacket(forwarding, false, read),
                                  simFeedPacket(forwarding, true, simModbusTcpReply(forwarding, read))}, 2));
    seed("feed", "write", pieces({simFeedPacket(forwarding, false, write),
                                   simFeedPacket(forwarding, true, simModbusTcpReply(forwarding, write))}, 2));
    seed("feed", "text", pieces({simFeedText(QStringLiteral("Rejestracja wlaczona: 00:1A:2B:3C:4D:06"))}, 2));
    seed("feed", "stream", pieces({simStreamFrame(0), simStreamFrame(1)}, 2));

    // Serial: the device's replies to a single write, a run and a read, whole and split.
    const QByteArray single = rtuFromTcp(tcpWriteSingle(addressOf(40159), 1));
    const QByteArray singleReply = device.handle(single);
    seed("serial", "single", waiting(1, 40159, 1) + pieces({singleReply}, 1));
    seed("serial", "single-split", waiting(1, 40159, 1) + pieces({singleReply.left(3), singleReply.mid(3)}, 1));
    const QByteArray run = rtuFromTcp(tcpWriteMultiple(addressOf(40145), std::array<quint16, 2>{257, 514}));
    seed("serial", "run", waiting(2, 40145, 1) + pieces({device.handle(run)}, 1));
    const QByteArray readRtu = rtuFromTcp(tcpReadHolding(addressOf(40031), 3));
    seed("serial", "read-and-noise", waiting(0, 0, 0) + pieces({QByteArray(1, '\x55'), device.handle(readRtu)}, 1));
    const QByteArray refused = rtuFromTcp(tcpWriteSingle(addressOf(49999), 1));
    forwarding.registers.setHeldRanges({{40001, 40999}});
    seed("serial", "exception", waiting(1, 49999, 1) + pieces({device.handle(refused)}, 1));
    forwarding.registers.setHeldRanges({});

    // TCP: the module's responses, whole, split and two in one read.
    const QByteArray singleTcp = tcpWriteSingle(addressOf(40159), 1);
    const QByteArray singleResponse = simModbusTcpReply(forwarding, singleTcp);
    seed("tcp", "single", waiting(1, 40159, 1) + pieces({singleResponse}, 2));
    seed("tcp", "split", waiting(1, 40159, 1) + pieces({singleResponse.left(5), singleResponse.mid(5)}, 2));
    seed("tcp", "read-twice", waiting(0, 0, 0)
                                  + pieces({simModbusTcpReply(forwarding, read) + simModbusTcpReply(forwarding, read)}, 2));
    seed("tcp", "run", waiting(2, 43000, 2) + pieces({simModbusTcpReply(forwarding, write)}, 2));

    // Configuration files: as saved, with DALI records, and read leniently.
    RegisterImage image;
    image.set(40001, 12);
    image.set(40159, 1);
    image.set(42001, 3);
    DaliRecordTable records;
    DaliRecord record;
    record.status = DaliRecord::Active;
    record.inputCode = 10203;
    record.delay = 5;
    record.converterMask = 3;
    record.controlMode = 2;
    record.target = 4;
    record.functionKind = 2;
    record.functionValue = 7;
    records.setRecord(1, record);
    record.controlMode = 3;
    record.functionKind = 1;
    record.functionValue = 254;
    records.setRecord(2, record);
    records.StoreDaliRecords(image);
    // As saved, cut after the third record: the whole table makes a slow seed.
    const QByteArray saved = ConfigFile::writeImage(image);
    seed("configfile", "saved.kmx", saved.left(saved.indexOf("43030:")));
    seed("configfile", "lenient.kmx", "40001:5\n40002::7\r43011:2\r\n# remark\n43012:x\n99999:1\n40003:70000");

    // The simulator's serial side: a mode byte, then the requests as the line carries them.
    seed("sim_rtu", "requests", QByteArray(1, '\0') + pieces({single, run, readRtu}, 1));
    seed("sim_rtu", "split-and-silence",
         QByteArray(1, '\1') + pieces({run.left(4), QByteArray(), single.left(2), single.mid(2), refused}, 1));

    // The simulator's Modbus TCP side.
    seed("sim_tcp", "requests", pieces({singleTcp, write, read}, 2));
    seed("sim_tcp", "split", pieces({write.left(7), write.mid(7) + read.left(3), read.mid(3)}, 2));

    // The simulator's LAN commands.
    const QByteArray mac = QByteArray::fromHex("001A2B3C4D5E");
    seed("sim_lan", "search", pieces({QByteArrayLiteral("QUORB_GET_INFO")}, 2));
    seed("sim_lan", "save", pieces({SaveParamsPacket(mac, {10, 0, 0, 9}, {255, 0, 0, 0}, {10, 0, 0, 1},
                                                     QStringLiteral("Hala łódź")),
                                    QByteArrayLiteral("QUORB_GET_INFO")},
                                   2));
    seed("sim_lan", "recorder", pieces({QByteArrayLiteral("QUORB_REMOTE_ENABLE_00:1A:2B:3C:4D:5E"), write,
                                        QByteArrayLiteral("QUORB_REMOTE_DISABLE_ALL_MODULES")},
                                       2));
    return 0;
}
