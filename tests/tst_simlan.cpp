// The simulator's LAN modules as pure functions of bytes: the replies of the
// three generations and the save command, against datagrams written in hex.

#include "simlanconfig.h"
#include "simlanmodule.h"
#include "simlanserver.h"
#include "simmodbustcp.h"
#include "testbytes.h"

// Qt
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Parses a module line for a test row. A line that fails to parse ends the whole run through
// qFatal with the parser's message, so only valid lines belong here.
SimLanModule module(const QString &line)
{
    SimLanModule result;
    QString error;
    if (!parseSimLanModule(line, result, error))
        qFatal("%s", qPrintable(error));
    return result;
}

using Registers = QMap<int, quint16>;

// The registers a module's memory holds a value for, with their values.
Registers writtenRegisters(const RegisterMemory &memory)
{
    // Walks every register from FirstRegister to LastRegister inclusive and keeps only those
    // marked as written, so comparing against an expected map also catches stray writes.
    Registers written;
    for (int reg = RegisterMemory::FirstRegister; reg <= RegisterMemory::LastRegister; ++reg) {
        if (memory.isWritten(reg))
            written.insert(reg, memory.value(reg));
    }
    return written;
}

// Descriptions travel as a fixed 50-byte field padded with spaces.
const QByteArray Salon = QByteArray("Salon").leftJustified(50, ' ');

} // namespace

class TestSimLan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void feedCommands_data();
    void feedCommands();
    void feedPackets();
    void streamFrames();
    void feedOptions();
    void replies_data();
    void replies();
    void getInfoIsAnsweredOncePerRequestOrTwiceWhenFaulty();
    void saveParamsForOwnMacOnly_data();
    void saveParamsForOwnMacOnly();
    void oversizedReply();
    void badModuleLines_data();
    void badModuleLines();
    void modulesFile();
    void modbusTcpResponses_data();
    void modbusTcpResponses();
    void modbusTcpFraming();
    void memoriesAreSavedAsConfigurationFiles();
};

void TestSimLan::replies_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("reply");

    const QByteArray head = hex("C0A80132 FFFFFF00 C0A80101 001A2B3C4D5E");
    // QUORB packs version 2-0-14 as the three bytes 02 00 0E straight before the description, and
    // the reply ends there.
    QTest::newRow("QUORB") << "kind=QUORB mac=00:1A:2B:3C:4D:5E ip=192.168.1.50 version=2-0-14 desc=Salon"
                           << QByteArray("QUORB") + head + hex("02 00 0E") + Salon;
    // A MAC with dashes and lower-case digits parses the same. For 3-12-245-b, QUOR2 puts 03 and
    // 0000 before the description, then the letter b as 62, 245 as 00F5, three zero bytes and 12
    // as 000C.
    QTest::newRow("QUOR2") << "kind=QUOR2 mac=00-1a-2b-3c-4d-5e ip=192.168.1.50 gateway=192.168.1.1 version=3-12-245-b "
                              "desc=Salon"
                           << QByteArray("QUOR2") + head + hex("03 0000") + Salon + hex("62 00F5 000000 000C");
    // With no kind given, the reply starts with QUOR3. Version 1-256-65535-z is laid out as in
    // QUOR2. After seven zero bytes come the second fields of master and config (01, 00) side by
    // side, then each one's first field, address and MAC.
    QTest::newRow("QUOR3 with master and configurator")
        << "mac=00:1A:2B:3C:4D:5E ip=192.168.1.50 mask=255.255.255.0 version=1-256-65535-z desc=\"Salon\" "
           "master=4,1,192.168.1.5,00:11:22:33:44:55 config=4,0,10.0.0.9,AA:BB:CC:DD:EE:FF"
        << QByteArray("QUOR3") + head + hex("01 0000") + Salon
               + hex("7A FFFF 000000 0100 00000000000000 01 00 04 C0A80105 001122334455 04 0A000009 AABBCCDDEEFF");
    // Ł is A3 in code page 1250, so the padding to 50 counts encoded bytes.
    QTest::newRow("code page 1250 description")
        << "kind=QUORB mac=00:1A:2B:3C:4D:5E ip=192.168.1.50 version=2-0-14 desc=\"Łazienka\""
        << QByteArray("QUORB") + head + hex("02 00 0E") + (hex("A3") + "azienka").leftJustified(50, ' ');
}

void TestSimLan::replies()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, reply);
    // Comparing hex with spaces makes a mismatch print readable byte lists.
    QCOMPARE(simDiscoveryReply(module(line)).toHex(' '), reply.toHex(' '));
}

void TestSimLan::getInfoIsAnsweredOncePerRequestOrTwiceWhenFaulty()
{
    SimLanModule single = module("mac=00:00:00:00:00:01 ip=10.0.0.1");
    SimLanModule twice = module("mac=00:00:00:00:00:02 ip=10.0.0.2 fault=twice");
    // One request yields exactly one datagram equal to the discovery reply, and fault=twice
    // doubles it.
    QCOMPARE(simHandleLanDatagram(single, "QUORB_GET_INFO"), QList<QByteArray>{simDiscoveryReply(single)});
    QCOMPARE(simHandleLanDatagram(twice, "QUORB_GET_INFO").size(), 2);
    // Replies (its own, looped back, or another module's) and other commands get no answer.
    QVERIFY(simHandleLanDatagram(single, simDiscoveryReply(twice)).isEmpty());
    // The command must match whole, so one extra character gets no answer.
    QVERIFY(simHandleLanDatagram(single, "QUORB_GET_INFOX").isEmpty());
    QVERIFY(simHandleLanDatagram(single, "QUORB_REMOTE_ENABLE_ALL_MODULES").isEmpty());
}

void TestSimLan::saveParamsForOwnMacOnly_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("applied");
    // The layout is a 17-byte command, the MAC at offsets 17 to 22, address, mask and gateway,
    // then the 50-byte description, 85 bytes in all.
    const QByteArray save = QByteArray("QUORB_SAVE_PARAMS") + hex("001A2B3C4D5E C0A80132 FFFFFF00 C0A80101")
        + QByteArray("Hala").leftJustified(50, ' ');
    QTest::newRow("own MAC") << save << true;
    // Offset 22 is the last MAC byte, so 5E becomes 5F and the MAC no longer matches.
    QTest::newRow("other MAC") << QByteArray(save).replace(22, 1, "\x5F") << false;
    // Taking 84 bytes drops the last description byte, and a datagram short by even one byte is
    // not applied.
    QTest::newRow("cut short") << save.left(84) << false;
}

void TestSimLan::saveParamsForOwnMacOnly()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, applied);
    SimLanModule target = module("kind=QUORB mac=00:1A:2B:3C:4D:5E ip=10.0.0.7 mask=255.0.0.0 gateway=10.0.0.254 "
                                 "version=2-0-14 desc=Stary");
    const QByteArray before = simDiscoveryReply(target);
    QVERIFY(simHandleLanDatagram(target, datagram).isEmpty()); // a save is not answered
    // An applied save takes address, mask, gateway and description from the datagram, while kind,
    // MAC and version stay unchanged.
    const QByteArray after = QByteArray("QUORB") + hex("C0A80132 FFFFFF00 C0A80101 001A2B3C4D5E 02 00 0E")
        + QByteArray("Hala").leftJustified(50, ' ');
    QCOMPARE(simDiscoveryReply(target).toHex(' '), (applied ? after : before).toHex(' '));
}

void TestSimLan::oversizedReply()
{
    SimLanModule big = module("kind=QUORB mac=00:00:00:00:00:09 ip=10.0.0.9 fault=oversize");
    const QByteArray reply = simDiscoveryReply(big);
    // A normal QUORB reply is 76 bytes (5 + 4 + 4 + 4 + 6 + 3 + 50). fault=oversize keeps those
    // bytes and fills with zeros up to 2002.
    QCOMPARE(reply.size(), 2002);
    QVERIFY(reply.startsWith("QUORB"));
    QCOMPARE(reply.mid(76), QByteArray(2002 - 76, '\0'));
    // size:23 sets the reply length directly, here for the default QUOR3 kind.
    QCOMPARE(simDiscoveryReply(module("mac=00:00:00:00:00:09 ip=10.0.0.9 fault=size:23")).size(), 23);
}

void TestSimLan::badModuleLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("no MAC") << "ip=10.0.0.1";
    QTest::newRow("no address") << "mac=00:00:00:00:00:01";
    QTest::newRow("short MAC") << "mac=00:00:00:00:01 ip=10.0.0.1";
    QTest::newRow("address over 255") << "mac=00:00:00:00:00:01 ip=10.0.0.256";
    QTest::newRow("unknown kind") << "mac=00:00:00:00:00:01 ip=10.0.0.1 kind=QUOR4";
    QTest::newRow("unknown key") << "mac=00:00:00:00:00:01 ip=10.0.0.1 colour=red";
    QTest::newRow("two-letter version letter") << "mac=00:00:00:00:00:01 ip=10.0.0.1 version=1-2-3-ab";
    QTest::newRow("unknown fault") << "mac=00:00:00:00:00:01 ip=10.0.0.1 fault=fire";
}

void TestSimLan::badModuleLines()
{
    QFETCH(QString, line);
    SimLanModule result;
    QString error;
    QVERIFY(!parseSimLanModule(line, result, error));
    // Every refusal must also leave a message.
    QVERIFY(!error.isEmpty());
}

void TestSimLan::modulesFile()
{
    QList<SimLanModule> modules;
    QString error;
    // Lines starting with #, trailing # comments and blank lines are skipped, and a quoted desc
    // keeps its space.
    QVERIFY(parseSimLanModules(QStringLiteral("# two modules\n"
                                              "mac=00:00:00:00:00:01 ip=10.0.0.1   # the first\n"
                                              "\n"
                                              "mac=00:00:00:00:00:02 ip=10.0.0.2 desc=\"Hala 2\"\n"),
                               modules, error));
    QCOMPARE(modules.size(), 2);
    QCOMPARE(modules[1].description, QByteArray("Hala 2").leftJustified(50, ' '));
    QCOMPARE(modules[0].gateway, (SimLanModule::Address{10, 0, 0, 1}));

    modules.clear();
    QVERIFY(!parseSimLanModules(QStringLiteral("mac=00:00:00:00:00:01 ip=10.0.0.1\nip=10.0.0.2\n"), modules, error));
    // The second line lacks a MAC, which fails the whole file, and the error names that line,
    // counting from 1.
    QVERIFY2(error.startsWith(QStringLiteral("line 2:")), qPrintable(error));
}

void TestSimLan::modbusTcpResponses_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<Registers>("registers");

    // Each frame holds a transaction id, protocol 0, the length of what follows, the unit and then
    // the PDU. Address 0x009E (158) lands on register 40159, so registers count from 40001.
    QTest::newRow("function 6 is echoed") << hex("0001 0000 0006 01 06 009E 0001") << hex("0001 0000 0006 01 06 009E 0001")
                                          << Registers{{40159, 1}};
    // 0x0BB7 is 2999, so the words go to 43000 and 43001. The reply keeps only address and
    // quantity, with length 6.
    QTest::newRow("function 16 answers address and quantity")
        << hex("0007 0000 000B 01 10 0BB7 0002 04 1234 ABCD") << hex("0007 0000 0006 01 10 0BB7 0002")
        << Registers{{43000, 0x1234}, {43001, 0xABCD}};
    QTest::newRow("function 3 reads") << hex("0002 0000 0006 01 03 0000 0001") << hex("0002 0000 0005 01 03 02 0000")
                                      << Registers{};
    // Function 4 gets exception 01 under 0x84, with length 3 for unit, function and code.
    QTest::newRow("function 4 is not served") << hex("0008 0000 0006 01 04 0000 0001") << hex("0008 0000 0003 01 84 01")
                                              << Registers{};
    // Quantity 2 needs byte count 4, so a count of 02 gives exception 03.
    QTest::newRow("byte count that does not match") << hex("0003 0000 0009 01 10 0000 0002 02 1234")
                                                    << hex("0003 0000 0003 01 90 03") << Registers{};
    // 0x270E is register 49999, and a second word would need 50000, so the whole write is refused
    // with exception 02, its first word included.
    QTest::newRow("run past register 49999") << hex("0004 0000 000B 01 10 270E 0002 04 0001 0002")
                                             << hex("0004 0000 0003 01 90 02") << Registers{};
    QTest::newRow("last register") << hex("0005 0000 0006 01 06 270E 0009") << hex("0005 0000 0006 01 06 270E 0009")
                                   << Registers{{49999, 9}};
    QTest::newRow("past the last register") << hex("0006 0000 0006 01 06 270F 0009")
                                            << hex("0006 0000 0003 01 86 02") << Registers{};
}

void TestSimLan::modbusTcpResponses()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, response);
    QFETCH(Registers, registers);
    SimLanModule target = module("mac=00:00:00:00:00:01 ip=10.0.0.1");
    QCOMPARE(simModbusTcpReply(target, request).toHex(' '), response.toHex(' '));
    // Only accepted requests may leave written registers.
    QCOMPARE(writtenRegisters(target.registers), registers);
}

void TestSimLan::modbusTcpFraming()
{
    // A frame is 6 header bytes plus the length field, 12 here. The buffer holds one whole frame
    // and the first 8 bytes of a second.
    QByteArray buffer = hex("0001 0000 0006 01 06 009E 0001 0002 0000 0006 01 06");
    QCOMPARE(simTakeModbusTcpFrame(buffer), std::optional<QByteArray>(hex("0001 0000 0006 01 06 009E 0001")));
    QCOMPARE(simTakeModbusTcpFrame(buffer), std::nullopt); // the second is not complete yet
    // Appending just the four missing bytes completes the second frame, so the earlier partial
    // bytes were kept.
    buffer += hex("009E 0000");
    QCOMPARE(simTakeModbusTcpFrame(buffer), std::optional<QByteArray>(hex("0002 0000 0006 01 06 009E 0000")));
    QVERIFY(buffer.isEmpty());

    // Text that is no Modbus TCP frame yields nothing and is dropped rather than kept waiting for
    // more bytes.
    buffer = QByteArray("GET / HTTP/1.1\r\n");
    QCOMPARE(simTakeModbusTcpFrame(buffer), std::nullopt);
    QVERIFY(buffer.isEmpty());
}

void TestSimLan::memoriesAreSavedAsConfigurationFiles()
{
    SimLanModule written = module("mac=00:1A:2B:3C:4D:5E ip=10.0.0.1");
    simModbusTcpReply(written, hex("0001 0000 000B 01 10 0BB7 0002 04 0005 0006"));
    simModbusTcpReply(written, hex("0002 0000 0006 01 06 009E 0001"));
    const SimLanServer server({written, module("mac=00:1A:2B:3C:4D:5F ip=10.0.0.2")});
    QTemporaryDir folder;
    QString error;
    QVERIFY(server.saveMemories(folder.path(), error));
    // Each file is named after the MAC as twelve upper-case hex digits plus .kmx. It lists the
    // written registers in ascending order as register:value lines ending in CRLF.
    QFile first(folder.filePath(QStringLiteral("001A2B3C4D5E.kmx")));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("40159:1\r\n43000:5\r\n43001:6\r\n"));
    QCOMPARE(QFile(folder.filePath(QStringLiteral("001A2B3C4D5F.kmx"))).size(), 0);
    // Saving into a folder that does not exist fails with a message.
    QVERIFY(!server.saveMemories(folder.filePath(QStringLiteral("missing")), error));
    QVERIFY(!error.isEmpty());
}

void TestSimLan::feedCommands_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("concerned");
    QTest::addColumn<bool>("after");
    // ENABLE_ followed by a colon-form MAC concerns the module with that MAC, in either case.
    // Enabling stores the third argument in forwardTo.
    QTest::newRow("enable this MAC") << false << QByteArray("QUORB_REMOTE_ENABLE_02:00:00:00:00:1A") << true << true;
    QTest::newRow("enable in lower case") << false << QByteArray("QUORB_REMOTE_ENABLE_02:00:00:00:00:1a") << true << true;
    QTest::newRow("enable another MAC") << false << QByteArray("QUORB_REMOTE_ENABLE_02:00:00:00:00:1B") << false << false;
    QTest::newRow("enable no MAC") << false << QByteArray("QUORB_REMOTE_ENABLE_---") << false << false;
    // The ALL_MODULES forms concern every module.
    QTest::newRow("enable all") << false << QByteArray("QUORB_REMOTE_ENABLE_ALL_MODULES") << true << true;
    QTest::newRow("disable all") << true << QByteArray("QUORB_REMOTE_DISABLE_ALL_MODULES") << true << false;
    QTest::newRow("search leaves it") << true << QByteArray("QUORB_GET_INFO") << false << true;
}

void TestSimLan::feedCommands()
{
    QFETCH(bool, before);
    QFETCH(QByteArray, command);
    QFETCH(bool, concerned);
    QFETCH(bool, after);
    SimLanModule module;
    module.mac = hex("02 00 00 00 00 1A");
    module.forwarding = before;
    QCOMPARE(simHandleFeedCommand(module, command, 0x0A4D0001), concerned);
    QCOMPARE(module.forwarding, after);
    if (after && concerned)
        QCOMPARE(module.forwardTo, 0x0A4D0001u);
}

void TestSimLan::feedPackets()
{
    SimLanModule module;
    module.feedSequence = 42;
    const QByteArray request = hex("0001 0000 0006 01 06 009E 0001");
    // The six-byte header holds the flag (00 or 01), a zero byte, then the sequence as four
    // decimal digits, one per byte: 42 gives 00 00 04 02. Each packet advances the sequence, so
    // the next one carries 43.
    QCOMPARE(simFeedPacket(module, false, request), hex("00 00 00 00 04 02") + request);
    QCOMPARE(simFeedPacket(module, true, request), hex("01 00 00 00 04 03") + request);
    module.feedSequence = 9999;
    // 9999 is written as 09 09 09 09, and the sequence then wraps to 0.
    QCOMPARE(simFeedPacket(module, true, request).left(6), hex("01 00 09 09 09 09"));
    QCOMPARE(module.feedSequence, 0);
    QCOMPARE(simFeedText(QStringLiteral("abc")), QByteArray("[abc"));
}

void TestSimLan::streamFrames()
{
    // Even numbers give a function 3 request for two registers and odd numbers a reply with four
    // data bytes. The transaction id is half the number, so 2002 gives 0x03E9 (1001).
    QCOMPARE(simStreamFrame(0), hex("0000 0000 0006 01 03 0000 0002"));
    QCOMPARE(simStreamFrame(1), hex("0000 0000 0007 01 03 04 0000 0001"));
    QCOMPARE(simStreamFrame(2002), hex("03E9 0000 0006 01 03 0001 0002"));
}

void TestSimLan::feedOptions()
{
    SimLanModule module;
    QString error;
    QVERIFY(parseSimLanModule(QStringLiteral("mac=02:00:00:00:00:01 ip=10.0.0.1 stream=500,1000 feed-to=127.0.0.1"), module, error));
    QCOMPARE(module.streamRate, 500);
    QCOMPARE(module.streamCount, 1000);
    QVERIFY(module.forwarding);
    QCOMPARE(module.forwardTo, 0x7F000001u);
    // Parsing into the same object again leaves forwarding off, so a parse does not merge with
    // what the object held.
    QVERIFY(parseSimLanModule(QStringLiteral("mac=02:00:00:00:00:01 ip=10.0.0.1 stream=0"), module, error));
    QCOMPARE(module.streamRate, 0);
    QCOMPARE(module.streamCount, 0);
    QVERIFY(!module.forwarding);
    QVERIFY(!parseSimLanModule(QStringLiteral("mac=02:00:00:00:00:01 ip=10.0.0.1 stream=-1"), module, error));
    QVERIFY(!parseSimLanModule(QStringLiteral("mac=02:00:00:00:00:01 ip=10.0.0.1 feed-to=10.0.0"), module, error));
}

QTEST_GUILESS_MAIN(TestSimLan)
#include "tst_simlan.moc"
