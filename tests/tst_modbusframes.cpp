// Request frames, replies and the CRC against frames written out by hand.

#include "link/crc16modbus.h"
#include "link/modbusframes.h"
#include "link/modbusreply.h"
#include "link/modbusrequest.h"

// Qt
#include <QTest>

class TestModbusFrames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void crcCheckValue();
    void crcTakesAtMost255Bytes();
    void frames_data();
    void frames();
    void hexDumpEndsInSpace();
    void readFrames();
    void rtuReplies_data();
    void rtuReplies();
    void tcpReplies_data();
    void tcpReplies();
};

void TestModbusFrames::crcCheckValue()
{
    // "123456789" giving 0x4B37 is the standard CRC-16/MODBUS check value, and an empty input
    // returns the initial register 0xFFFF unchanged.
    QCOMPARE(Crc16Modbus(QByteArrayLiteral("123456789")), quint16(0x4B37));
    QCOMPARE(Crc16Modbus(QByteArray()), quint16(0xFFFF));
}

void TestModbusFrames::crcTakesAtMost255Bytes()
{
    // Three hundred equal bytes must give the CRC of their first 255, while 254 and 255 bytes must
    // differ, so the function reads exactly the first 255 bytes of a longer input and not fewer.
    QByteArray bytes(300, '\x5A');
    QCOMPARE(Crc16Modbus(bytes), Crc16Modbus(bytes.left(255)));
    QVERIFY(Crc16Modbus(bytes.left(255)) != Crc16Modbus(bytes.left(254)));
}

void TestModbusFrames::frames_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<QList<quint16>>("words"); // one word: function 6, else function 16
    QTest::addColumn<QByteArray>("tcp");
    QTest::addColumn<QByteArray>("rtu");

    // QByteArray::fromHex skips characters that are not hex digits, so the spaces in these
    // literals only group digits, even where one falls inside a byte.
    QTest::newRow("function 6, indication mode")
        << 40159 << QList<quint16>{1} << QByteArray::fromHex("000100000006010600 9E0001")
        << QByteArray::fromHex("0106009E000129E4");
    QTest::newRow("function 16, test time")
        << 40145 << QList<quint16>{1, 2} << QByteArray::fromHex("00010000000B0110009000020400010002")
        << QByteArray::fromHex("011000900002040001000 22AC2");
    QTest::newRow("function 6, first register, value 65535")
        << 40001 << QList<quint16>{65535} << QByteArray::fromHex("0001000000060106 0000FFFF")
        << QByteArray::fromHex("01060000FFFF887A");
}

void TestModbusFrames::frames()
{
    QFETCH(int, reg);
    QFETCH(QList<quint16>, words);
    QFETCH(QByteArray, tcp);
    QFETCH(QByteArray, rtu);

    const quint16 address = ModbusFrames::addressOf(quint16(reg));
    // Byte 7 of a Modbus TCP frame is the function code, after the transaction, protocol and
    // length words and the unit byte; a one-word list whose expected frame uses function 16 still
    // goes to tcpWriteMultiple.
    const QByteArray built = words.size() == 1 && tcp.at(7) == 6
        ? ModbusFrames::tcpWriteSingle(address, words.first())
        : ModbusFrames::tcpWriteMultiple(address, words);
    // Comparing hex strings with a space between bytes makes a failing QCOMPARE print both frames
    // byte by byte.
    QCOMPARE(built.toHex(' '), tcp.toHex(' '));
    // Each expected RTU frame is the TCP frame without its first six bytes, followed by two CRC
    // bytes, so rtuFromTcp is checked both for the stripping and for the checksum.
    QCOMPARE(ModbusFrames::rtuFromTcp(built).toHex(' '), rtu.toHex(' '));
}

void TestModbusFrames::hexDumpEndsInSpace()
{
    // Digits are upper case, and every byte, the last one included, is followed by one space.
    QCOMPARE(ModbusFrames::hexDump(QByteArray::fromHex("00ab0f")), QStringLiteral("00 AB 0F "));
}

void TestModbusFrames::readFrames()
{
    const ModbusRequest read = ModbusRequest::read(43000, 125);
    QCOMPARE(read.tcpFrame().toHex(' '), QByteArray::fromHex("0001 0000 0006 01 03 0BB7 007D").toHex(' '));
    QCOMPARE(ModbusFrames::rtuFromTcp(read.tcpFrame()).toHex(' '), QByteArray::fromHex("01030BB7007D37E9").toHex(' '));
    // fields() reports 2999 for register 43000, that is the register number minus 40001.
    QCOMPARE(read.fields(), (PendingRequest{1, 3, 2999, 125}));
    // Modbus allows 125 registers a read.
    QCOMPARE(ModbusRequest::read(40001, 200).readCount, quint16(125));
}

void TestModbusFrames::rtuReplies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state"); // ModbusReplies::RtuState
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("crcOk");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QList<quint16>>("words");
    QTest::addColumn<int>("exception");
    using S = ModbusReplies::RtuState;
    // Each row gives the bytes received so far, the expected scan state, the full frame length the
    // scan predicts, whether the CRC matched, and, for complete frames, the unit, the register
    // words and the exception code.
    QTest::newRow("read of three") << QByteArray::fromHex("0103060007000900018577") << int(S::Complete) << 11 << true << 1
                                   << QList<quint16>{7, 9, 1} << 0;
    // Only seven of the eleven bytes have arrived, yet the scan already predicts length 11 from
    // the byte count and reports the CRC as not good.
    QTest::newRow("read, first chunk") << QByteArray::fromHex("01030600070009") << int(S::Incomplete) << 11 << false << 0
                                       << QList<quint16>{} << 0;
    // A wrong CRC still gives a Complete scan with the words decoded, so a caller must check crcOk
    // before using the reply.
    QTest::newRow("read, wrong CRC") << QByteArray::fromHex("0103060007000900018578") << int(S::Complete) << 11 << false
                                     << 1 << QList<quint16>{7, 9, 1} << 0;
    // A byte count of 5 cannot hold whole 16-bit registers, so the scan gives Unknown instead of
    // waiting for more bytes.
    QTest::newRow("read, odd byte count") << QByteArray::fromHex("0103050007004736") << int(S::Unknown) << 0 << false << 0
                                          << QList<quint16>{} << 0;
    QTest::newRow("read from unit 2") << QByteArray::fromHex("0203060007000900019187") << int(S::Complete) << 11 << true
                                      << 2 << QList<quint16>{7, 9, 1} << 0;
    // An exception reply has the high bit of the function code set and is five bytes long with no
    // words; its exception 2 lands in exceptionCode.
    QTest::newRow("illegal address") << QByteArray::fromHex("018302C0F1") << int(S::Complete) << 5 << true << 1
                                     << QList<quint16>{} << 2;
    // A write reply echoes the request, here the RTU frame from frames(), so it is eight bytes
    // long.
    QTest::newRow("write echo") << QByteArray::fromHex("0106009E000129E4") << int(S::Complete) << 8 << true << 1
                                << QList<quint16>{} << 0;
    // Function 4 is not a reply scanRtu knows, so it is Unknown at once.
    QTest::newRow("function 4") << QByteArray::fromHex("0104020001") << int(S::Unknown) << 0 << false << 0
                                << QList<quint16>{} << 0;
}

void TestModbusFrames::rtuReplies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    QFETCH(int, length);
    QFETCH(bool, crcOk);
    QFETCH(int, unit);
    QFETCH(QList<quint16>, words);
    QFETCH(int, exception);
    const ModbusReplies::RtuScan scan = ModbusReplies::scanRtu(bytes);
    QCOMPARE(int(scan.state), state);
    // Length, CRC and reply are not checked for Unknown, and the reply is not checked for
    // Incomplete.
    if (scan.state == ModbusReplies::RtuState::Unknown)
        return;
    QCOMPARE(scan.length, qsizetype(length));
    QCOMPARE(scan.crcOk, crcOk);
    if (scan.state == ModbusReplies::RtuState::Incomplete)
        return;
    QCOMPARE(int(scan.reply.unit), unit);
    QCOMPARE(scan.reply.words, words);
    QCOMPARE(int(scan.reply.exceptionCode), exception);
}

void TestModbusFrames::tcpReplies_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<quint16>>("words");
    QTest::addColumn<int>("exception");
    // fromTcpFrame returns no value for a frame it refuses; rows marked false check only that.
    QTest::newRow("read of three") << QByteArray::fromHex("0001 0000 0009 01 03 06 0007 0009 0001") << true
                                   << QList<quint16>{7, 9, 1} << 0;
    QTest::newRow("illegal address") << QByteArray::fromHex("0001 0000 0003 01 83 02") << true << QList<quint16>{} << 2;
    // The byte count promises six data bytes but only four follow, so the frame is refused instead
    // of being read short.
    QTest::newRow("byte count past the frame") << QByteArray::fromHex("0001 0000 0007 01 03 06 0007 0009") << false
                                               << QList<quint16>{} << 0;
    QTest::newRow("function 4") << QByteArray::fromHex("0001 0000 0005 01 04 02 0001") << false << QList<quint16>{} << 0;
}

void TestModbusFrames::tcpReplies()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, valid);
    QFETCH(QList<quint16>, words);
    QFETCH(int, exception);
    const std::optional<ModbusReply> reply = ModbusReplies::fromTcpFrame(frame);
    QCOMPARE(reply.has_value(), valid);
    if (!reply)
        return;
    QCOMPARE(reply->words, words);
    QCOMPARE(int(reply->exceptionCode), exception);
}

QTEST_GUILESS_MAIN(TestModbusFrames)
#include "tst_modbusframes.moc"
