// The recorder's feed: forwarded Modbus TCP frames and text messages written in
// hex, and the lines they make in the recorder's log.

#include "base/clock.h"
#include "diagnostics/feedpacket.h"
#include "diagnostics/recorderlog.h"

#include "testbytes.h"

// Qt
#include <QSignalSpy>
#include <QTest>

namespace {

// Rx and Tx put the peer on opposite sides of the arrow, and the padding keeps the closing colon
// in the same column for either direction.
const QString Peer = QStringLiteral("10.77.0.11");
const QString Rx = QStringLiteral("RX   ->10.77.0.11     :");
const QString Tx = QStringLiteral("TX     10.77.0.11->   :");

QString header(const char *transaction, int length, const char *unit, const char *function)
{
    // Builds the header text decoded from the MBAP part of a frame: the transaction id, a fixed
    // protocol 0000, the length in decimal, and unit and function in hex.
    return QStringLiteral("  ID transakcji: %1  ID protokołu: 0000  ilość danych: %2  Unit ID: %3  Funkcja: %4")
        .arg(QLatin1String(transaction))
        .arg(length)
        .arg(QLatin1String(unit), QLatin1String(function));
}

} // namespace

// Decodes feed datagrams with FeedPacket directly and drives a RecorderLog to check pausing,
// clearing and batched notifications.
class TestRecorderFeed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Resets the clock source so that the fake time set by arrivalTime does not reach later tests.
    void cleanup() { Clock::setSource({}); }

    void frameLines_data();
    void frameLines();
    void hexStopsAtOffset249();
    void textMessages_data();
    void textMessages();
    void datagramSizeLimit();
    void arrivalTime_data();
    void arrivalTime();

    void pauseDropsFramesNotTexts();
    void viewHearsOncePerTurn();
    void clearEmptiesTheLog();
};

void TestRecorderFeed::frameLines_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("text");

    const QString request = QStringLiteral(" (ŻĄDANIE STANU REJESTRÓW) Adres startowy = ");
    const QString reply = QStringLiteral(" (PRZESŁANIE STANU REJESTRÓW) ilość przesyłanych rejestrów = ");
    const QString notAllowed = QStringLiteral("NIEDOZWOLONA !   ");

    // The first byte picks the direction, 0 giving RX and 1 or 2 giving TX. The next five bytes
    // are decimal digits of the sequence number, so 00 00 00 01 02 03 prints as [123], and the
    // Modbus frame's hex follows the label.
    QTest::newRow("function 3 request, sequence 0 0 4 2")
        << hex("00 00 00 00 04 02  0001 0000 0006 01 03 0000 0002")
        << QStringLiteral("[42]   ") + Rx + QStringLiteral("000100000006010300000002       ") + header("0001", 6, "01", "03")
            + request + QStringLiteral("0 (40001)   ilość żądanych rejestrów = 2");
    // A function 3 request decodes its start offset and count: 0x0064 = 100 shows as 100 (40101),
    // and 0x007D is 125 registers.
    QTest::newRow("function 3 request from 40101")
        << hex("00 00 00 01 02 03  00FF 0000 0006 11 03 0064 007D")
        << QStringLiteral("[123]   ") + Rx + QStringLiteral("00FF0000000611030064007D       ") + header("00FF", 6, "11", "03")
            + request + QStringLiteral("100 (40101)   ilość żądanych rejestrów = 125");
    // A reply lists byte count / 2 values. Here 5 bytes give two values, 0x000A and 0x000B, and
    // the odd trailing byte is not shown.
    QTest::newRow("function 3 reply, byte count 5 lists two values")
        << hex("01 00 00 00 00 07  0001 0000 0007 01 03 05 000A 000B 00")
        << QStringLiteral("[7]   ") + Tx + QStringLiteral("000100000007010305000A000B00       ") + header("0001", 7, "01", "03")
            + reply + QStringLiteral("2 wartości rejestrów:    10   11");
    QTest::newRow("function 3 reply without data")
        << hex("02 00 00 00 00 08  0002 0000 0003 01 03 00")
        << QStringLiteral("[8]   ") + Tx + QStringLiteral("000200000003010300") + QStringLiteral("       ")
            + header("0002", 3, "01", "03") + reply + QStringLiteral("0 wartości rejestrów: ");
    // Four bytes are announced but only FFFF is present, so the missing second value reads as 0.
    QTest::newRow("function 3 reply, values past the end read as zero")
        << hex("01 00 09 09 09 09  0003 0000 0005 01 03 04 FFFF")
        << QStringLiteral("[9999]   ") + Tx + QStringLiteral("000300000005010304FFFF") + QStringLiteral("       ")
            + header("0003", 5, "01", "03") + reply + QStringLiteral("2 wartości rejestrów:    65535   0");
    // Function 5 is marked not allowed after its header. Functions 16 and 6 below stop at the
    // header with no decoding.
    QTest::newRow("function 5 is not allowed, no decoding")
        << hex("00 00 00 00 01 05  0003 0000 0006 01 05 0010 FF00")
        << QStringLiteral("[15]   ") + Rx + QStringLiteral("00030000000601050010FF00       ") + header("0003", 6, "01", "05")
            + notAllowed;
    QTest::newRow("function 16 is allowed, no decoding")
        << hex("01 00 00 00 00 09  0004 0000 0006 01 10 0BB7 0003")
        << QStringLiteral("[9]   ") + Tx + QStringLiteral("00040000000601100BB70003") + QStringLiteral("       ")
            + header("0004", 6, "01", "10");
    QTest::newRow("function 6 is allowed, no decoding")
        << hex("00 00 00 00 00 01  0005 0000 0006 01 06 009E 0001")
        << QStringLiteral("[1]   ") + Rx + QStringLiteral("0005000000060106009E0001") + QStringLiteral("       ")
            + header("0005", 6, "01", "06");
    // Header fields past the bytes present read as zero, so function 00 is marked not allowed too.
    // The empty datagram shows sequence 0 and no hex at all.
    QTest::newRow("ten bytes: the header reads zeros")
        << hex("00 00 00 00 00 01  0005 0000")
        << QStringLiteral("[1]   ") + Rx + QStringLiteral("00050000       ") + header("0005", 0, "00", "00") + notAllowed;
    QTest::newRow("empty datagram")
        << QByteArray()
        << QStringLiteral("[0]   ") + Rx + QStringLiteral("       ") + header("0000", 0, "00", "00") + notAllowed;
}

void TestRecorderFeed::frameLines()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, text);
    const FeedPacket::Decoded decoded = FeedPacket::decode(Peer, datagram);
    QCOMPARE(decoded.kind, FeedPacket::Kind::Frame);
    QCOMPARE(decoded.text, text);
}

void TestRecorderFeed::hexStopsAtOffset249()
{
    // The frame is padded with 0xAB to 300 bytes. Hex runs from offset 6 through 249, which is 244
    // bytes or 488 digits, and the last 50 bytes are left out.
    QByteArray frame = hex("01 00 00 00 00 03  0001 0000 0006 01 10 0000 0001");
    frame = frame.leftJustified(300, '\xAB');
    const QString text = FeedPacket::decode(Peer, frame).text;
    const qsizetype start = text.indexOf(u':') + 1;
    const qsizetype end = text.indexOf(QStringLiteral("       "), start);
    QCOMPARE(end - start, 488);
    QVERIFY(text.mid(start, end - start).endsWith(QStringLiteral("ABAB")));
}

void TestRecorderFeed::textMessages_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("line");
    // A datagram starting with '[' is a text message, and its line begins with ':' and the peer
    // rather than a sequence number.
    QTest::newRow("plain") << QByteArray("[Rejestracja wlaczona") << QStringLiteral(":  10.77.0.11->   [Rejestracja wlaczona");
    // Bytes 27 to 126 are kept as characters and the rest become '_'. So 0x01, 0x7F and 0xB3 turn
    // into '_', while ESC (0x1B) and '~' stay.
    QTest::newRow("bytes outside 27..126 as _")
        << hex("5B 41 01 1B 7E 7F B3 42") << QStringLiteral(":  10.77.0.11->   [A_\x1B~__B");
    QTest::newRow("only the mark") << QByteArray("[") << QStringLiteral(":  10.77.0.11->   [");
}

void TestRecorderFeed::textMessages()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, line);
    const FeedPacket::Decoded decoded = FeedPacket::decode(Peer, datagram);
    QCOMPARE(decoded.kind, FeedPacket::Kind::Text);
    QCOMPARE(decoded.text, line);
}

void TestRecorderFeed::datagramSizeLimit()
{
    // 2001 bytes is the largest datagram decoded; at 2002 bytes, frames and texts alike are
    // ignored.
    QCOMPARE(FeedPacket::decode(Peer, QByteArray(2002, '\0')).kind, FeedPacket::Kind::Ignored);
    QCOMPARE(FeedPacket::decode(Peer, QByteArray(2002, '[')).kind, FeedPacket::Kind::Ignored);
    QCOMPARE(FeedPacket::decode(Peer, QByteArray(2001, '\0')).kind, FeedPacket::Kind::Frame);

    RecorderLog log;
    log.HandleFeedDatagram(Peer, QByteArray(2002, '['));
    // The log adds no line for an ignored datagram of either kind.
    log.HandleFeedDatagram(Peer, QByteArray(2002, '\1'));
    QCOMPARE(log.lineCount(), 0);
}

void TestRecorderFeed::arrivalTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("start");
    // The hour has no leading zero, minutes and seconds have two digits and milliseconds three,
    // followed by three spaces.
    QTest::newRow("morning") << QTime(9, 5, 7, 42) << QStringLiteral("9:05:07.042   ");
    QTest::newRow("afternoon") << QTime(14, 0, 0, 0) << QStringLiteral("14:00:00.000   ");
    QTest::newRow("midnight") << QTime(0, 0, 59, 999) << QStringLiteral("0:00:59.999   ");
}

void TestRecorderFeed::arrivalTime()
{
    QFETCH(QTime, time);
    QFETCH(QString, start);
    QCOMPARE(FeedPacket::recorderLine(time, QStringLiteral("[1]")), start + QStringLiteral("[1]"));

    // The log stamps a frame with the time it arrived, whenever its line is read.
    Clock::setSource([time] { return QDateTime(QDate(2026, 3, 18), time); });
    RecorderLog log;
    const QByteArray frame = hex("00 00 00 00 00 01  0005 0000 0006 01 06 009E 0001");
    log.HandleFeedDatagram(Peer, frame);
    // The clock moves on before the line is read, yet the expected text still carries the arrival
    // time, so the stamp is taken when the datagram is handled.
    Clock::setSource([] { return QDateTime(QDate(2026, 3, 19), QTime(23, 59)); });
    QCOMPARE(log.line(0), start + FeedPacket::decode(Peer, frame).text);
}

void TestRecorderFeed::pauseDropsFramesNotTexts()
{
    RecorderLog log;
    const QByteArray frame = hex("00 00 00 00 00 01  0005 0000 0006 01 06 009E 0001");
    log.HandleFeedDatagram(Peer, frame);
    // While paused, frames are dropped but text messages still go in, so three of the four
    // datagrams make lines.
    log.setPaused(true);
    log.HandleFeedDatagram(Peer, frame);
    log.HandleFeedDatagram(Peer, QByteArray("[w przerwie"));
    log.setPaused(false);
    log.HandleFeedDatagram(Peer, hex("01 00 00 00 00 02  0005 0000 0006 01 06 009E 0001"));
    const QStringList lines = log.lines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].contains(QStringLiteral("[1]   RX")));
    QCOMPARE(lines[1], QStringLiteral(":  10.77.0.11->   [w przerwie"));
    QVERIFY(lines[2].contains(QStringLiteral("[2]   TX")));
    // text() joins the lines with CRLF.
    QCOMPARE(log.text(), lines.join(QStringLiteral("\r\n")));
}

void TestRecorderFeed::viewHearsOncePerTurn()
{
    RecorderLog log;
    QSignalSpy added(&log, &RecorderLog::linesAdded);
    // All 500 lines are stored at once, but linesAdded waits for the event loop. It then reports
    // them in one emission as first index 0 and count 500.
    for (int i = 0; i < 500; ++i)
        log.HandleFeedDatagram(Peer, QByteArray("[x"));
    QCOMPARE(log.lineCount(), 500);
    QCOMPARE(added.count(), 0);
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(added[0][0].value<qsizetype>(), 0);
    QCOMPARE(added[0][1].value<qsizetype>(), 500);
    // A later line starts a new batch at index 500.
    log.HandleFeedDatagram(Peer, QByteArray("[y"));
    QTRY_COMPARE(added.count(), 2);
    QCOMPARE(added[1][0].value<qsizetype>(), 500);
    QCOMPARE(added[1][1].value<qsizetype>(), 1);
}

void TestRecorderFeed::clearEmptiesTheLog()
{
    RecorderLog log;
    QSignalSpy added(&log, &RecorderLog::linesAdded);
    QSignalSpy cleared(&log, &RecorderLog::cleared);
    log.HandleFeedDatagram(Peer, QByteArray("[a"));
    // clear() emits cleared and empties the log. The next line starts again at index 0, and its
    // batch holds only that line.
    log.clear();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(log.lineCount(), 0);
    log.HandleFeedDatagram(Peer, QByteArray("[b"));
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(added[0][0].value<qsizetype>(), 0);
    QCOMPARE(added[0][1].value<qsizetype>(), 1);
    QCOMPARE(log.line(0), QStringLiteral(":  10.77.0.11->   [b"));
}

QTEST_GUILESS_MAIN(TestRecorderFeed)
#include "tst_recorderfeed.moc"
