// What the Modbus TCP connection makes of the bytes a module sends back: the
// reassembly of frames from a byte stream, and that only a whole response that
// matches the pending request confirms it.

#include "base/packetlog.h"
#include "link/modbustcpreader.h"
#include "link/registerwriteservice.h"
#include "link/tcplink.h"

#include "capturinglink.h"
#include "testbytes.h"

// Qt
#include <QTest>

// Each slot ending in _data builds a table of named rows, and Qt Test runs the slot of the same
// name once per row, fetching the columns by name.
class TestTcpResponses : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reassembly_data();
    void reassembly();
    void responses_data();
    void responses();
    void unmatchedResponseIsLoggedWithoutConfirmation();
};

// An MBAP header is six bytes: transaction, protocol, and a length that counts the unit byte and
// everything after it. A frame is therefore 6 + length bytes, so echo and run are 6 + 6 = 12 bytes
// each.
void TestTcpResponses::reassembly_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<int>("dropped");
    const QByteArray echo = hex("0001 0000 0006 01 06 009E 0001");
    const QByteArray run = hex("0001 0000 0006 01 10 0090 0002");
    QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{} << QByteArray() << 0;
    // Bytes that do not yet make a whole frame stay in rest untouched, waiting for more input, and
    // none of them count as dropped.
    QTest::newRow("header only") << echo.left(6) << QList<QByteArray>{} << echo.left(6) << 0;
    QTest::newRow("one frame") << echo << QList<QByteArray>{echo} << QByteArray() << 0;
    QTest::newRow("two frames and a start") << echo + run + run.left(4) << QList<QByteArray>{echo, run} << run.left(4) << 0;
    // Function 0x86 is 6 with the top bit set, and length 3 covers unit, function and code. Split
    // passes this exception on as a well-formed frame and leaves its meaning to the caller.
    QTest::newRow("exception reply") << hex("0001 0000 0003 01 86 02") << QList<QByteArray>{hex("0001 0000 0003 01 86 02")}
                                     << QByteArray() << 0;
    // A protocol field other than zero makes the whole received block count as dropped, here all
    // 12 bytes, and nothing is kept.
    QTest::newRow("protocol not 0") << hex("0001 0001 0006 01 06 009E 0001") << QList<QByteArray>{} << QByteArray() << 12;
    // Length 1 leaves room for the unit byte but no function code, so the 6-byte header plus that
    // byte, 7 in all, are dropped.
    QTest::newRow("length 1") << hex("0001 0000 0001 01") << QList<QByteArray>{} << QByteArray() << 7;
    // 254 is the largest accepted length. With 255, all 8 bytes received are dropped at once,
    // without waiting for the rest.
    QTest::newRow("length 255") << hex("0001 0000 00FF 01 03") << QList<QByteArray>{} << QByteArray() << 8;
    QTest::newRow("frame then junk") << echo + hex("FFFF FFFF FFFF") << QList<QByteArray>{echo} << QByteArray() << 6;
    // 6 + 0xFE = 260 bytes: header, unit, function 03 and 252 data bytes, the biggest frame split
    // accepts.
    const QByteArray largest = hex("0001 0000 00FE 01 03") + QByteArray(252, '\x11');
    QTest::newRow("largest frame") << largest << QList<QByteArray>{largest} << QByteArray() << 0;
    // Being one byte short of 260 keeps the bytes whole in rest rather than rejecting them, so the
    // limit follows the length field, not the bytes present.
    QTest::newRow("largest frame less one byte") << largest.chopped(1) << QList<QByteArray>{} << largest.chopped(1) << 0;
}

void TestTcpResponses::reassembly()
{
    QFETCH(QByteArray, received);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QByteArray, rest);
    QFETCH(int, dropped);
    // Split is static and takes raw bytes only, so reassembly is checked here apart from any link
    // or pending request.
    const ModbusTcpSplit split = ModbusTcpReader::split(received);
    QCOMPARE(split.frames, frames);
    QCOMPARE(split.rest, rest);
    QCOMPARE(split.dropped, qsizetype(dropped));
}

void TestTcpResponses::responses_data()
{
    // Each chunk is handed to the link in its own call, as separate TCP reads would arrive.
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<bool>("confirmed");
    const QByteArray echo = hex("0001 0000 0006 01 06 009E 0001");
    QTest::newRow("whole echo") << QList<QByteArray>{echo} << true;
    QTest::newRow("echo in three pieces") << QList<QByteArray>{echo.left(3), echo.mid(3, 5), echo.mid(8)} << true;
    QTest::newRow("after another response") << QList<QByteArray>{hex("0001 0000 0006 01 06 009E 0000") + echo} << true;
    // An echo of the same register with another value, or from another unit, must not confirm.
    QTest::newRow("other value") << QList<QByteArray>{hex("0001 0000 0006 01 06 009E 0002")} << false;
    QTest::newRow("other unit") << QList<QByteArray>{hex("0001 0000 0006 02 06 009E 0001")} << false;
    QTest::newRow("exception") << QList<QByteArray>{hex("0001 0000 0003 01 86 02")} << false;
    // Every request goes out in transaction 1: another transaction is a request never made.
    QTest::newRow("another transaction") << QList<QByteArray>{hex("0002 0000 0006 01 06 009E 0001")} << false;
    // Transaction 0x8001 is not 1, so that frame is passed over, and the echo behind it in the
    // same chunk still confirms.
    QTest::newRow("another transaction, then the own") << QList<QByteArray>{hex("8001 0000 0006 01 06 009E 0001") + echo}
                                                        << true;
    QTest::newRow("cut short") << QList<QByteArray>{echo.left(11)} << false;
    // "HELLO!" is six bytes, read as a header with a non-zero protocol, and the echo behind it in
    // the same chunk is lost with it. The next row shows that a later chunk is read afresh.
    QTest::newRow("behind bytes that are not Modbus") << QList<QByteArray>{QByteArray("HELLO!") + echo} << false;
    QTest::newRow("after bytes that were not Modbus") << QList<QByteArray>{QByteArray("HELLO!"), echo} << true;
    // A flood of other frames and zeros is thrown away, and the link reads on afterwards.
    const QByteArray flood = hex("0001 0000 00FE 01 03") + QByteArray(5000, '\0');
    // The flood opens with a whole 260-byte frame of function 03, which is not the echo. Only the
    // second chunk carries the echo.
    QTest::newRow("after a flood") << QList<QByteArray>{flood, echo} << true;
}

void TestTcpResponses::responses()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, confirmed);
    PacketLog log;
    RegisterWriteService writer(log);
    TcpLink tcp(log, writer);
    CapturingLink serial; // only to give the write service an open link and a pending request
    writer.setSerialLink(&serial);
    // Register 40159 goes out as offset 158 (0x009E), the address the echo rows carry.
    writer.WriteRegister(40159, 1);
    QCOMPARE(writer.pendingRequest(), (PendingRequest{1, 6, 158, 1}));

    for (const QByteArray &chunk : chunks)
        tcp.HandleTcpReceive(chunk);
    QCOMPARE(writer.confirmationReceived(), confirmed);
    // Comparing this equality with confirmed checks both ways: a confirmed row must end with the
    // described line, and any other row must not.
    QCOMPARE(log.lines().last()
                 == QStringLiteral("RX [TCP] <== 1:00 2:01 3:00 4:00 5:00 6:06 7:01 8:06 9:00 10:9E 11:00 12:01 "
                                   "       potwierdzenie zapisu funkcji: 0x06/6 adres: 40159 [158] zapisana wartość: 1"),
             confirmed);
    // A 260-byte buffer with a valid header already holds a whole largest frame, so the link must
    // never keep that much, even after the flood.
    QVERIFY(tcp.pendingBytes() < 260);
}

void TestTcpResponses::unmatchedResponseIsLoggedWithoutConfirmation()
{
    PacketLog log;
    RegisterWriteService writer(log);
    TcpLink tcp(log, writer);
    CapturingLink serial;
    writer.setSerialLink(&serial);
    writer.WriteRegister(40159, 1);

    tcp.HandleTcpReceive(hex("0001 0000 0006 01 06 009E 0000")); // an older write's echo
    QVERIFY(!writer.confirmationReceived());
    // An unmatched frame is still logged as its numbered hex dump, but with no description after
    // it.
    QCOMPARE(log.lines().last(), QStringLiteral("RX [TCP] <== 1:00 2:01 3:00 4:00 5:00 6:06 7:01 8:06 9:00 10:9E 11:00 12:00 "));
}

QTEST_GUILESS_MAIN(TestTcpResponses)
#include "tst_tcpresponses.moc"
