// Request frames and the CRC against frames written out by hand.

#include "link/crc16modbus.h"
#include "link/modbusframes.h"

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
};

void TestModbusFrames::crcCheckValue()
{
    QCOMPARE(Crc16Modbus(QByteArrayLiteral("123456789")), quint16(0x4B37));
    QCOMPARE(Crc16Modbus(QByteArray()), quint16(0xFFFF));
}

void TestModbusFrames::crcTakesAtMost255Bytes()
{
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
    const QByteArray built = words.size() == 1 && tcp.at(7) == 6
        ? ModbusFrames::tcpWriteSingle(address, words.first())
        : ModbusFrames::tcpWriteMultiple(address, words);
    QCOMPARE(built.toHex(' '), tcp.toHex(' '));
    QCOMPARE(ModbusFrames::rtuFromTcp(built).toHex(' '), rtu.toHex(' '));
}

void TestModbusFrames::hexDumpEndsInSpace()
{
    QCOMPARE(ModbusFrames::hexDump(QByteArray::fromHex("00ab0f")), QStringLiteral("00 AB 0F "));
}

QTEST_GUILESS_MAIN(TestModbusFrames)
#include "tst_modbusframes.moc"
