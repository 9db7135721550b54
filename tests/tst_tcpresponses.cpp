// What the Modbus TCP connection makes of the bytes a module sends back: only a
// whole response that matches the pending request confirms it.

#include "app/packetlog.h"
#include "app/programstate.h"
#include "lan/lanmodules.h"
#include "link/registerwriteservice.h"
#include "link/tcplink.h"

#include "capturinglink.h"

// Qt
#include <QTest>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
} // namespace

class TestTcpResponses : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void responses_data();
    void responses();
    void unmatchedResponseIsLoggedWithoutConfirmation();
};

void TestTcpResponses::responses_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<bool>("confirmed");
    const QByteArray echo = hex("0001 0000 0006 01 06 009E 0001");
    QTest::newRow("whole echo") << QList<QByteArray>{echo} << true;
    QTest::newRow("echo in three pieces") << QList<QByteArray>{echo.left(3), echo.mid(3, 5), echo.mid(8)} << true;
    QTest::newRow("after another response") << QList<QByteArray>{hex("0001 0000 0006 01 06 009E 0000") + echo} << true;
    QTest::newRow("other value") << QList<QByteArray>{hex("0001 0000 0006 01 06 009E 0002")} << false;
    QTest::newRow("other unit") << QList<QByteArray>{hex("0001 0000 0006 02 06 009E 0001")} << false;
    QTest::newRow("exception") << QList<QByteArray>{hex("0001 0000 0003 01 86 02")} << false;
    QTest::newRow("cut short") << QList<QByteArray>{echo.left(11)} << false;
    QTest::newRow("behind bytes that are not Modbus") << QList<QByteArray>{QByteArray("HELLO!") + echo} << false;
    QTest::newRow("after bytes that were not Modbus") << QList<QByteArray>{QByteArray("HELLO!"), echo} << true;
    // A flood of other frames and zeros is thrown away, and the link reads on afterwards.
    const QByteArray flood = hex("0001 0000 00FE 01 03") + QByteArray(5000, '\0');
    QTest::newRow("after a flood") << QList<QByteArray>{flood, echo} << true;
}

void TestTcpResponses::responses()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, confirmed);
    ProgramState state;
    PacketLog log;
    RegisterWriteService writer(log);
    LanModules lan(log);
    TcpLink tcp(state, log, writer, lan);
    CapturingLink serial; // only to give the write service an open link and a pending request
    writer.setSerialLink(&serial);
    writer.WriteRegister(40159, 1);
    QCOMPARE(writer.pendingRequest(), (PendingRequest{1, 6, 158, 1}));

    for (const QByteArray &chunk : chunks)
        tcp.HandleTcpReceive(chunk);
    QCOMPARE(writer.confirmationReceived(), confirmed);
    QCOMPARE(log.lines().last()
                 == QStringLiteral("RX [TCP] <== 1:00 2:01 3:00 4:00 5:00 6:06 7:01 8:06 9:00 10:9E 11:00 12:01 "
                                   "       potwierdzenie zapisu funkcji: 0x06/6 adres: 40159 [158] zapisana wartość: 1"),
             confirmed);
    QVERIFY(tcp.pendingBytes() < 260);
}

void TestTcpResponses::unmatchedResponseIsLoggedWithoutConfirmation()
{
    ProgramState state;
    PacketLog log;
    RegisterWriteService writer(log);
    LanModules lan(log);
    TcpLink tcp(state, log, writer, lan);
    CapturingLink serial;
    writer.setSerialLink(&serial);
    writer.WriteRegister(40159, 1);

    tcp.HandleTcpReceive(hex("0001 0000 0006 01 06 009E 0000")); // an older write's echo
    QVERIFY(!writer.confirmationReceived());
    QCOMPARE(log.lines().last(), QStringLiteral("RX [TCP] <== 1:00 2:01 3:00 4:00 5:00 6:06 7:01 8:06 9:00 10:9E 11:00 12:00 "));
}

QTEST_GUILESS_MAIN(TestTcpResponses)
#include "tst_tcpresponses.moc"
