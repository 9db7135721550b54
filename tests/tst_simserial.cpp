// kalmo-sim's relay module as pure functions of bytes: requests and replies in
// hex, the register memory and its dump, the cutting of the line into frames and
// the faults' shaping of a reply.

#include "registermemory.h"
#include "rtudevice.h"
#include "rtuframesplitter.h"
#include "serialfaults.h"
#include "testbytes.h"

// Qt
#include <QTemporaryDir>
#include <QTest>

// Lets SerialFaults serve as a QTest data column.
Q_DECLARE_METATYPE(SerialFaults)

class TestSimSerial : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deviceAnswers_data();
    void deviceAnswers();
    void deviceIgnores_data();
    void deviceIgnores();
    void profileRefusesOtherRegisters();
    void memoryRangeAndDump();
    void memoryFileIsReplacedWhole();
    void splitterCutsFrames_data();
    void splitterCutsFrames();
    void faultsShapeReply_data();
    void faultsShapeReply();
    void stopAfterCountsRequests();
};

void TestSimSerial::deviceAnswers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QList<int>>("values");
    // An RTU frame is unit, function, address and data, then the CRC. Registers count from 40001
    // as on the LAN side.
    QTest::newRow("function 6 echoes") << hex("0106009E000129E4") << hex("0106009E000129E4") << 40159 << QList<int>{1};
    // Address 0x0090 is register 40145. The reply carries address and quantity with a fresh CRC.
    QTest::newRow("function 16 two words") << hex("01100090000204000100022AC2") << hex("01100090000241E5") << 40145
                                           << QList<int>{1, 2};
    QTest::newRow("function 6 last register") << hex("0106270EFFFF E30D") << hex("0106270EFFFFE30D") << 49999
                                              << QList<int>{65535};
    QTest::newRow("function 16 first register") << hex("011000000001020005 6653") << hex("011000000001 01C9")
                                                << 40001 << QList<int>{5};
    // Unwritten registers read as zeros. reg 0 with no values means nothing may be written.
    QTest::newRow("function 3 reads") << hex("010300900002C426") << hex("01030400000000FA33") << 0 << QList<int>{};
    QTest::newRow("byte count not twice the quantity") << hex("01100090000203000100041F") << hex("0190030C01") << 0
                                                       << QList<int>{};
    // Starting at 49999, the second word would need 50000, so exception 02 follows and nothing is
    // stored.
    QTest::newRow("run past 49999") << hex("0110270E00020400010002 1DD3") << hex("019002CDC1") << 0 << QList<int>{};
}

void TestSimSerial::deviceAnswers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(int, reg);
    QFETCH(QList<int>, values);
    RegisterMemory memory;
    RtuDevice device(memory);

    QCOMPARE(device.handle(request).toHex(' '), reply.toHex(' '));
    for (int i = 0; i < values.size(); ++i) {
        QCOMPARE(memory.value(reg + i), values[i]);
        QVERIFY(memory.isWritten(reg + i));
    }
    // The count proves that only the named registers were written.
    QCOMPARE(memory.writtenCount(), values.size());
}

void TestSimSerial::deviceIgnores_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("wrong CRC") << hex("0106009E000129E5");
    QTest::newRow("unit 2") << hex("0206009E000129D7");
    // Here the device stays silent, whereas the Modbus TCP side answers function 4 with exception
    // 01.
    QTest::newRow("function 4, which the device does not know") << hex("01040090000271E6");
    QTest::newRow("truncated") << hex("0106009E");
}

void TestSimSerial::deviceIgnores()
{
    QFETCH(QByteArray, request);
    RegisterMemory memory;
    RtuDevice device(memory);
    QVERIFY(device.handle(request).isEmpty());
    QCOMPARE(memory.writtenCount(), 0);
}

void TestSimSerial::profileRefusesOtherRegisters()
{
    RegisterMemory memory;
    memory.setHeldRanges(*RegisterMemory::profileRanges(QStringLiteral("dali")));
    // A list naming an unknown profile yields no ranges at all.
    QVERIFY(!RegisterMemory::profileRanges(QStringLiteral("dali,toaster")));
    memory.setValue(43000, 7);
    memory.setValue(43001, 9);
    RtuDevice device(memory);
    // 43000 and 43001 lie in the dali ranges, so the read returns 7 and 9.
    QCOMPARE(device.handle(hex("01030BB700027609")).toHex(' '), hex("010304000700098BF4").toHex(' '));
    // Illegal data address, for a read and a write alike; the write changes nothing.
    QCOMPARE(device.handle(hex("010300900002C426")).toHex(' '), hex("018302C0F1").toHex(' '));
    QCOMPARE(device.handle(hex("0106009E000129E4")).toHex(' '), hex("018602C3A1").toHex(' '));
    QVERIFY(!memory.isWritten(40159));
}

void TestSimSerial::memoryRangeAndDump()
{
    RegisterMemory memory;
    // Registers run from 40001 to 49999.
    QVERIFY(!memory.setValue(40000, 1));
    QVERIFY(!memory.setValue(50000, 1));
    QVERIFY(memory.setValue(49999, 7));
    const quint16 words[] = {10, 65535};
    // Offsets count from 0, so offset 0 is register 40001.
    QVERIFY(memory.writeAt(0, words));
    const quint16 tooLong[] = {1, 2};
    // Offset 9998 is register 49999, and the second word would go past it.
    QVERIFY(!memory.writeAt(9998, tooLong));
    QCOMPARE(memory.value(49999), 7); // a refused run changes nothing

    // Only written registers are dumped, in ascending order.
    QCOMPARE(memory.dumpText(), QStringLiteral("40001:10\r\n40002:65535\r\n49999:7\r\n"));
}

void TestSimSerial::memoryFileIsReplacedWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pamiec.kmx"));
    RegisterMemory memory;
    for (int reg = 43000; reg < 43100; ++reg)
        memory.setValue(reg, quint16(reg));
    QVERIFY(memory.saveTo(path));
    memory.clear();
    memory.setValue(40159, 1);
    // This save must replace the file, so the 100 earlier lines vanish.
    QVERIFY(memory.saveTo(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("40159:1\r\n"));

    QString error;
    // A missing directory makes saving fail and fills the optional error text.
    QVERIFY(!memory.saveTo(dir.filePath(QStringLiteral("brak/pamiec.kmx")), &error));
    QVERIFY(!error.isEmpty());
}

void TestSimSerial::splitterCutsFrames_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<int>("partial");
    QTest::newRow("one frame") << QList<QByteArray>{hex("0106009E000129E4")}
                               << QList<QByteArray>{hex("0106009E000129E4")} << 0;
    // However the bytes arrive, a function 16 frame ends after 7 header bytes, the byte count's 4
    // data bytes and 2 CRC bytes, 13 in all.
    QTest::newRow("frame byte by byte") << QList<QByteArray>{hex("01"), hex("10"), hex("0090000204"), hex("0001"),
                                                             hex("00022A"), hex("C2")}
                                        << QList<QByteArray>{hex("01100090000204000100022AC2")} << 0;
    QTest::newRow("two frames and a start")
        << QList<QByteArray>{hex("0106009E000129E4 01100090000204000100022AC2 0106")}
        << QList<QByteArray>{hex("0106009E000129E4"), hex("01100090000204000100022AC2")} << 2;
    QTest::newRow("function 3 is 8 bytes") << QList<QByteArray>{hex("010300900002C426 0106")}
                                           << QList<QByteArray>{hex("010300900002C426")} << 2;
    // When the splitter does not know a function's length, it cuts nothing and holds all 8 bytes.
    QTest::newRow("unknown function waits for silence") << QList<QByteArray>{hex("01040090000271E6")}
                                                        << QList<QByteArray>{} << 8;
}

void TestSimSerial::splitterCutsFrames()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(int, partial);
    RtuFrameSplitter splitter;
    QList<QByteArray> cut;
    for (const QByteArray &chunk : chunks)
        cut += splitter.feed(chunk);
    QCOMPARE(cut, frames);
    QCOMPARE(splitter.partial().size(), partial);
    // Dropping the held bytes lets the next frame be cut from its first byte.
    splitter.dropPartial();
    QCOMPARE(splitter.feed(hex("0106009E000129E4")), QList<QByteArray>{hex("0106009E000129E4")});
}

void TestSimSerial::faultsShapeReply_data()
{
    QTest::addColumn<SerialFaults>("faults");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<qint64>>("dueUs");
    const qint64 byteUs = 100; // 100 000 Bd: 10 bits take 100 us
    SerialFaults none;
    // A due time is when the chunk's last byte has left, so 8 bytes are due at 800 us.
    QTest::newRow("clean") << none << QList<QByteArray>{hex("01100090000241E5")} << QList<qint64>{8 * byteUs};
    SerialFaults silent;
    silent.silent = true;
    QTest::newRow("silent") << silent << QList<QByteArray>{} << QList<qint64>{};
    SerialFaults badCrc;
    badCrc.badCrc = true;
    // Both CRC bytes are inverted: 41 E5 becomes BE 1A.
    QTest::newRow("bad CRC") << badCrc << QList<QByteArray>{hex("011000900002BE1A")} << QList<qint64>{8 * byteUs};
    SerialFaults split;
    split.splitAt = 3;
    split.splitPauseMs = 5;
    // The first 3 bytes are due at 300 us. The other 5 follow the 5 ms pause, due at 300 + 5000 +
    // 500 = 5800 us.
    QTest::newRow("split 3 + 5") << split << QList<QByteArray>{hex("011000"), hex("900002 41E5")}
                                 << QList<qint64>{3 * byteUs, 3 * byteUs + 5000 + 5 * byteUs};
    SerialFaults stray;
    stray.strayByte = true;
    stray.delayMs = 2;
    // A zero byte is appended, and the 2 ms delay precedes all 9 bytes: 2000 + 900 us.
    QTest::newRow("stray byte, delayed") << stray << QList<QByteArray>{hex("01100090000241E500")}
                                         << QList<qint64>{2000 + 9 * byteUs};
}

void TestSimSerial::faultsShapeReply()
{
    QFETCH(SerialFaults, faults);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<qint64>, dueUs);
    const QList<ReplyChunk> shaped = shapeReply(hex("01100090000241E5"), faults, 100'000);
    QCOMPARE(shaped.size(), chunks.size());
    for (int i = 0; i < shaped.size(); ++i) {
        QCOMPARE(shaped[i].bytes.toHex(' '), chunks[i].toHex(' '));
        // Due times are held in nanoseconds.
        QCOMPARE(shaped[i].dueNs, dueUs[i] * 1000);
    }
}

void TestSimSerial::stopAfterCountsRequests()
{
    SerialFaults faults;
    QVERIFY(faults.reachesDevice(1000, 43000));
    faults.stopAfter = 2;
    // Requests count from 1. stopAfter 2 lets the first two through and stops every later one.
    QVERIFY(faults.reachesDevice(1, 43000));
    QVERIFY(faults.reachesDevice(2, 43000));
    QVERIFY(!faults.reachesDevice(3, 43000));
    // One block the device will not take, whatever comes before or after it.
    faults = SerialFaults();
    faults.ignoredRegister = 43100;
    QVERIFY(faults.reachesDevice(1, 43050));
    QVERIFY(!faults.reachesDevice(2, 43100));
    QVERIFY(faults.reachesDevice(3, 40520));
}

QTEST_GUILESS_MAIN(TestSimSerial)
#include "tst_simserial.moc"
