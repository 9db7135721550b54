// The serial link without a device: the receive handler fed chunk by chunk (log
// lines, confirmations, the RX field and its timer, the 1000-byte buffer), the
// port list entries and status texts, and a port that cannot be opened.

#include "base/packetlog.h"
#include "link/registerwriteservice.h"
#include "link/seriallink.h"
#include "link/serialportlisting.h"

#include "capturinglink.h"
#include "testbytes.h"

// Qt
#include <QSignalSpy>
#include <QTest>

namespace {
const QString Yellow = QStringLiteral("yellow");
} // namespace

class TestSerialLink : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void confirmedReplyIsLogged_data();
    void confirmedReplyIsLogged();
    void splitReplyIsExaminedWhenComplete();
    void repliesArrivingTogetherAreEachExamined();
    void rejectedReplies_data();
    void rejectedReplies();
    void nineByteChunkIsNeverExamined();
    void overflowStartsAgainWithTheChunk_data();
    void overflowStartsAgainWithTheChunk();
    void rxIndicatorClearsAfterQuiet();
    void reopeningDropsBytesOfTheOldSession();
    void portEntries_data();
    void portEntries();
    void openStatus_data();
    void openStatus();
    void failedOpenLeavesLinkClosed();

private:
    PacketLog *m_log = nullptr;
    RegisterWriteService *m_writer = nullptr;
    SerialLink *m_link = nullptr;
    // A fresh CapturingLink per test so frames captured in one test are not seen by the next.
    CapturingLink m_tcp; // keeps the write service sending while the port is closed
};

void TestSerialLink::init()
{
    m_log = new PacketLog;
    m_writer = new RegisterWriteService(*m_log);
    m_link = new SerialLink(*m_log, *m_writer);
    m_writer->setSerialLink(m_link);
    m_tcp = CapturingLink();
    // The writer gets both links. Tests that write without ever opening the port still go out
    // through m_tcp.
    m_writer->setTcpLink(&m_tcp);
}

void TestSerialLink::cleanup()
{
    // Deleted in reverse order of creation: the link holds references to the writer and the log,
    // and the writer holds one to the log.
    delete m_link;
    delete m_writer;
    delete m_log;
}

void TestSerialLink::confirmedReplyIsLogged_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("line");
    // The single flag selects a function-6 write or a two-register function-16 run. The matching
    // reply must produce the full confirmation line.
    QTest::newRow("function 6") << true << hex("0106009E000129E4")
                                << QStringLiteral("RX [RS232] <== 1:01 2:06 3:00 4:9E 5:00 6:01 7:29 8:E4        "
                                                  "potwierdzenie zapisu funkcji: 0x06/6 adres: 40159 [158] "
                                                  "zapisana wartość: 1");
    QTest::newRow("function 16") << false << hex("011000900002 41E5")
                                 << QStringLiteral("RX [RS232] <== 1:01 2:10 3:00 4:90 5:00 6:02 7:41 8:E5        "
                                                   "potwierdzenie zapisu funkcji: 0x10/16 adres startowy: 40145 "
                                                   "[144] ilość danych: 2");
}

void TestSerialLink::confirmedReplyIsLogged()
{
    QFETCH(bool, single);
    QFETCH(QByteArray, reply);
    QFETCH(QString, line);
    if (single) {
        m_writer->WriteRegister(40159, 1);
    } else {
        m_writer->WriteBuffer(1) = 1;
        m_writer->WriteBuffer(2) = 2;
        m_writer->SendWriteMultiple(40145, 2);
    }
    // Nothing has been received yet, so the write is still pending.
    QVERIFY(!m_writer->confirmationReceived());

    m_link->HandleSerialReceive(reply);

    QVERIFY(m_writer->confirmationReceived());
    QCOMPARE(m_log->lines().last(), line);
    // A recognised reply is removed from the receive buffer.
    QCOMPARE(m_link->rxBuffer().count(), 0);
    // The RX field shows the byte count of the chunk, and it is yellow and bold.
    QCOMPARE(m_link->rxIndicator(), (StatusField{QStringLiteral("RX:8"), StatusColour::Yellow, true}));
}

void TestSerialLink::splitReplyIsExaminedWhenComplete()
{
    m_writer->WriteRegister(40159, 1);
    QSignalSpy indicator(m_link, &SerialLink::rxIndicatorChanged);

    // Three bytes are only buffered: no confirmation and no RX log line yet.
    m_link->HandleSerialReceive(hex("010600"));
    QVERIFY(!m_writer->confirmationReceived());
    QCOMPARE(m_log->lines().size(), 2);
    m_link->HandleSerialReceive(hex("9E000129E4"));

    QVERIFY(m_writer->confirmationReceived());
    QVERIFY(m_log->lines().last().startsWith(QStringLiteral("RX [RS232] <== 1:01 2:06 3:00 4:9E 5:00 6:01 7:29 8:E4 ")));
    // Each chunk changes the indicator once and shows its own length, 3 and then 5, not the
    // running total.
    QCOMPARE(indicator.size(), 2);
    QCOMPARE(indicator[0][0].value<StatusField>().text, QStringLiteral("RX:3"));
    QCOMPARE(indicator[1][0].value<StatusField>().text, QStringLiteral("RX:5"));
}

// A single write goes out and the next run right behind it; the relay module's
// two replies can reach the program in one read.
void TestSerialLink::repliesArrivingTogetherAreEachExamined()
{
    m_writer->WriteRegister(40159, 1);
    m_writer->WriteBuffer(1) = 1;
    m_writer->WriteBuffer(2) = 2;
    m_writer->SendWriteMultiple(40145, 2);
    const qsizetype before = m_log->lines().size();

    // Both 8-byte replies arrive in one 16-byte chunk and are split and examined one after the
    // other.
    m_link->HandleSerialReceive(hex("0106009E000129E4 01100090000241E5"));

    QVERIFY(m_writer->confirmationReceived());
    QCOMPARE(m_link->rxBuffer().count(), 0);
    const QStringList lines = m_log->lines().mid(before);
    QCOMPARE(lines.size(), 2);
    // The single write's reply is logged without the confirmation text, because the run has
    // already replaced it as the pending request.
    QCOMPARE(lines[0], QStringLiteral("RX [RS232] <== 1:01 2:06 3:00 4:9E 5:00 6:01 7:29 8:E4 ")); // no longer pending
    QVERIFY(lines[1].endsWith(QStringLiteral("potwierdzenie zapisu funkcji: 0x10/16 adres startowy: 40145 [144] ilość danych: 2")));
}

void TestSerialLink::rejectedReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("line"); // empty: nothing logged
    // A bad CRC is dropped without any log line. The other rows are valid frames that do not match
    // the pending write: they are logged raw but do not confirm it.
    QTest::newRow("wrong CRC") << hex("0106009E000129E5") << QString();
    QTest::newRow("another register") << hex("0106009F000178 24")
                                      << QStringLiteral("RX [RS232] <== 1:01 2:06 3:00 4:9F 5:00 6:01 7:78 8:24 ");
    QTest::newRow("another value") << hex("0106009E0002 69E5")
                                   << QStringLiteral("RX [RS232] <== 1:01 2:06 3:00 4:9E 5:00 6:02 7:69 8:E5 ");
    QTest::newRow("another unit") << hex("0206009E0001 29D7")
                                  << QStringLiteral("RX [RS232] <== 1:02 2:06 3:00 4:9E 5:00 6:01 7:29 8:D7 ");
}

void TestSerialLink::rejectedReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, line);
    m_writer->WriteRegister(40159, 1);
    const QStringList before = m_log->lines();

    m_link->HandleSerialReceive(reply);

    QVERIFY(!m_writer->confirmationReceived());
    // In every case the buffer is emptied, so a rejected reply does not block the next one.
    QCOMPARE(m_link->rxBuffer().count(), 0);
    QCOMPARE(m_log->lines(), line.isEmpty() ? before : before + QStringList{line});
}

void TestSerialLink::nineByteChunkIsNeverExamined()
{
    m_writer->WriteRegister(40159, 1);
    const QStringList before = m_log->lines();

    // A ninth byte after a valid reply keeps the buffer from being read as replies, so all nine
    // bytes stay.
    m_link->HandleSerialReceive(hex("0106009E000129E400"));
    QCOMPARE(m_link->rxBuffer().count(), 9);
    // A good reply behind the stray byte is not recognised either: it stays too.
    m_link->HandleSerialReceive(hex("0106009E000129E4"));

    // The good reply appended behind it is stuck too, and the buffer grows to 9 + 8 = 17.
    QCOMPARE(m_link->rxBuffer().count(), 17);
    QVERIFY(!m_writer->confirmationReceived());
    QCOMPARE(m_log->lines(), before);
}

void TestSerialLink::overflowStartsAgainWithTheChunk_data()
{
    QTest::addColumn<int>("noise");
    QTest::addColumn<int>("countAfterNoise");
    // With a capacity of 1000, 992 noise bytes plus an 8-byte reply is exactly 1000 and fits, but
    // the reply sits behind the noise and is not recognised. With 993 bytes the total is 1001, the
    // buffer starts again with the reply alone, and it confirms. A single 1200-byte chunk is cut
    // to 1000 bytes.
    QTest::newRow("992 + 8 fits") << 992 << 992;
    QTest::newRow("993 + 8 overflows") << 993 << 993;
    QTest::newRow("1200 in one chunk") << 1200 << 1000;
}

void TestSerialLink::overflowStartsAgainWithTheChunk()
{
    QFETCH(int, noise);
    QFETCH(int, countAfterNoise);
    m_writer->WriteRegister(40159, 1);
    m_link->HandleSerialReceive(QByteArray(noise, '\x55'));
    QCOMPARE(m_link->rxBuffer().count(), countAfterNoise);
    QVERIFY(m_link->rxBuffer().bytes().startsWith(QByteArray(countAfterNoise, '\x55')));

    m_link->HandleSerialReceive(hex("0106009E000129E4"));

    // Only a buffer emptied by the overflow lets the reply stand alone.
    const bool overflowed = noise + 8 > SerialRxBuffer::Capacity;
    QCOMPARE(m_writer->confirmationReceived(), overflowed);
    QCOMPARE(m_link->rxBuffer().count(), overflowed ? 0 : noise + 8);
    // Whatever the row, the buffer never holds more than its capacity.
    QVERIFY(m_link->rxBuffer().count() <= SerialRxBuffer::Capacity);
}

void TestSerialLink::rxIndicatorClearsAfterQuiet()
{
    QSignalSpy lamp(m_link, &SerialLink::rxLampChanged);
    m_link->HandleSerialReceive(hex("01"));
    // 300 ms is less than the 500 ms quiet time, so the second chunk arrives while the lamp is
    // still lit.
    QTest::qWait(300);
    m_link->HandleSerialReceive(hex("0203"));
    QVERIFY(m_link->rxLampLit());
    // The 500 ms run from the latest chunk.
    QTest::qWait(300);
    QCOMPARE(m_link->rxIndicator().text, QStringLiteral("RX:2"));
    // Clearing resets the text, the colour and the bold flag.
    QTRY_COMPARE_WITH_TIMEOUT(m_link->rxIndicator(), (StatusField{QString(), StatusColour::ButtonFace, false}), 1000);
    QVERIFY(!m_link->rxLampLit());
    QCOMPARE(lamp.last()[0].toBool(), false);
    QCOMPARE(m_link->rxBuffer().count(), 3); // the indicator going quiet keeps the bytes
}

void TestSerialLink::reopeningDropsBytesOfTheOldSession()
{
    // A stray byte is left when the port is closed; the next session's first
    // reply must still confirm its write.
    m_link->HandleSerialReceive(hex("55"));
    // Closing a port, even one that was never opened, drops the stray byte. Otherwise the reply
    // below would sit behind it and never be recognised.
    m_link->setPortOpen(false);
    m_writer->WriteRegister(40159, 1);

    m_link->HandleSerialReceive(hex("0106009E000129E4"));

    QVERIFY(m_writer->confirmationReceived());
    QCOMPARE(m_link->rxBuffer().count(), 0);
}

void TestSerialLink::portEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QString>("entry");
    // A USB port is always shown as "USB Serial Port", whatever its description says. Other ports
    // show their trimmed description, or "Port komunikacyjny" when they have none.
    QTest::newRow("built-in without description") << "ttyS0" << "" << false << "ttyS0 (Port komunikacyjny)";
    QTest::newRow("usb adapter") << "ttyUSB0" << "FT232R USB UART" << true << "ttyUSB0 (USB Serial Port)";
    QTest::newRow("usb modem") << "ttyACM0" << "" << true << "ttyACM0 (USB Serial Port)";
    QTest::newRow("described") << "ttyAMA0" << "  PL011 UART " << false << "ttyAMA0 (PL011 UART)";
}

void TestSerialLink::portEntries()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, usb);
    QFETCH(QString, entry);
    QCOMPARE(SerialPortListing::entryText({name, description, usb}), entry);
    // portNameOf must get back the bare port name from any entry text.
    QCOMPARE(SerialPortListing::portNameOf(entry), name);
}

void TestSerialLink::openStatus_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("devicePath");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lime");
    const QStringList windows{QStringLiteral("COM10 (USB Serial Port)"), QStringLiteral("COM1 (Port komunikacyjny)"),
                              QStringLiteral("COM3 (USB Serial Port)")};
    QTest::newRow("usb") << "COM3" << windows << "" << "Połączenie RS232 / COM3 :  OK" << true;
    QTest::newRow("built-in") << "COM1" << windows << "" << "Połączenie RS232 / COM1 :  ???" << false;
    QTest::newRow("not listed") << "/dev/pts/4" << windows << "" << "Połączenie RS232 / /dev/pts/4 :  ???" << false;
    const QStringList linux{QStringLiteral("ttyS0 (Port komunikacyjny)"), QStringLiteral("ttyUSB0 (USB Serial Port)")};
    QTest::newRow("usb by path") << "/dev/ttyUSB0" << linux << "" << "Połączenie RS232 / /dev/ttyUSB0 :  OK" << true;
    // A link path is matched by the device path it resolves to, while the status text keeps the
    // name as typed.
    QTest::newRow("usb by link") << "/dev/serial/by-id/usb-FTDI-if00" << linux << "/dev/ttyUSB0"
                                 << "Połączenie RS232 / /dev/serial/by-id/usb-FTDI-if00 :  OK" << true;
}

void TestSerialLink::openStatus()
{
    QFETCH(QString, port);
    QFETCH(QStringList, entries);
    QFETCH(QString, devicePath);
    QFETCH(QString, text);
    QFETCH(bool, lime);
    const SerialPortListing::OpenStatus status = SerialPortListing::openStatus(port, entries, devicePath);
    QCOMPARE(status.status.text, text);
    QCOMPARE(status.status.bold, lime);
    QCOMPARE(status.status.colour, lime ? StatusColour::Lime : StatusColour::Yellow);
    // The lamp always takes the same colour as the status field.
    QCOMPARE(status.lampColour, status.status.colour);
}

void TestSerialLink::failedOpenLeavesLinkClosed()
{
    m_link->choosePort(QStringLiteral("/dev/kalmo-no-such-port"));
    QSignalSpy status(m_link, &SerialLink::statusChanged);

    // The failed open returns false, leaves both the port and the link closed, and sends one
    // status change.
    QVERIFY(!m_link->setPortOpen(true));

    QVERIFY(!m_link->isPortOpen());
    QVERIFY(!m_link->isLinkOpen());
    QCOMPARE(m_link->status(), (StatusField{QStringLiteral("BRAK POŁĄCZENIA"), StatusColour::ButtonFace, false}));
    QCOMPARE(status.size(), 1);
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
