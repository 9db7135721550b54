// The packet recorder end to end: a module of kalmo-sim in its own network
// namespace forwards the Modbus TCP traffic of a connected session to the real
// recorder window while it records, and stops when told.

#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/recorderlogview.h"
#include "lan/modulesearchpage.h"

#include "lanwindowsteps.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QUdpSocket>
#include <QTest>

namespace {
const QString Mac = QStringLiteral("02:00:00:00:00:11");
} // namespace

class TestRecorderNetwork : public QObject, private LanWindowSteps
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void recordsTheWritesOfASession();
    void allOnAndStreamedTraffic();
    void datagramSizesOnTheWire();

private:
    RecorderLog &log() { return windows().context().recorderLog(); }
    bool logHas(const QString &text) const;

    QList<ShownMessage> m_messages;
};

void TestRecorderNetwork::init()
{
    m_messages.clear();
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    startLab(1);
}

void TestRecorderNetwork::cleanup()
{
    endLab();
    setMessageObserver({});
}

bool TestRecorderNetwork::logHas(const QString &text) const
{
    RecorderLog &recorderLog = m_env->windows().context().recorderLog();
    for (qsizetype i = 0; i < recorderLog.lineCount(); ++i) {
        if (recorderLog.line(i).contains(text))
            return true;
    }
    return false;
}

void TestRecorderNetwork::recordsTheWritesOfASession()
{
    QProcess *sim = startModules(1, {QStringLiteral("mac=02:00:00:00:00:11 ip=10.77.0.11 desc=Salon")}, {"10.77.0.11"});
    QVERIFY(sim);
    openWindow();
    search(1);
    selectModule(Mac);
    PacketRecorderWindow &recorder = windows().recorder();
    recorder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorder));

    recorder.button(QStringLiteral("StartButton"))->click();
    QVERIFY(lab().waitForOutput(sim, QStringLiteral("module 02:00:00:00:00:11 forwards to 10.77.0.1")));
    QTRY_VERIFY(logHas(QStringLiteral(":  10.77.0.11->   [Rejestracja wlaczona: 02:00:00:00:00:11")));

    m_page->connectButton()->click();
    QTRY_COMPARE(windows().context().tcpLink().state(), TcpLinkState::Connected);
    RegisterWriteService &writer = windows().context().writer();
    writer.WriteRegister(40159, 1);
    writer.WriteBuffer(1) = 7;
    writer.WriteBuffer(2) = 8;
    QVERIFY(writer.WriteRegisters(43000, 2));

    // The module's view: the requests it received, the responses it sent, numbered.
    QTRY_COMPARE(log().lineCount(), 5);
    const QString rx = QStringLiteral("RX   ->10.77.0.11     :");
    const QString tx = QStringLiteral("TX     10.77.0.11->   :");
    const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d\\.\\d{3}   \\["));
    for (int i = 1; i < 5; ++i)
        QVERIFY2(time.match(log().line(i)).hasMatch(), qPrintable(log().line(i)));
    QVERIFY2(log().line(1).contains(QStringLiteral("[0]   ") + rx + QStringLiteral("0001000000060106009E0001       "
                                                                                 "  ID transakcji: 0001  ID protokołu: 0000  "
                                                                                 "ilość danych: 6  Unit ID: 01  Funkcja: 06")),
             qPrintable(log().line(1)));
    QVERIFY2(log().line(2).contains(QStringLiteral("[1]   ") + tx + QStringLiteral("0001000000060106009E0001")),
             qPrintable(log().line(2)));
    QVERIFY2(log().line(3).contains(QStringLiteral("[2]   ") + rx + QStringLiteral("00010000000B01100BB700020400070008       ")),
             qPrintable(log().line(3)));
    QVERIFY(log().line(3).endsWith(QStringLiteral("Funkcja: 10")));
    QVERIFY2(log().line(4).contains(QStringLiteral("[3]   ") + tx + QStringLiteral("00010000000601100BB70002")),
             qPrintable(log().line(4)));
    QTRY_COMPARE(recorder.logView()->shownLines(), 5);

    // Paused: the frames do not show.
    recorder.pauseBox()->click();
    writer.WriteRegister(40159, 0);
    QVERIFY(lab().waitForOutput(sim, QStringLiteral("TX 00 01 00 00 00 06 01 06 00 9E 00 00")));
    // The forwarded copies cross the bridge well within this.
    QTest::qWait(300);
    recorder.pauseBox()->click();
    QCOMPARE(log().lineCount(), 5);

    recorder.button(QStringLiteral("StopButton"))->click();
    QVERIFY(lab().waitForOutput(sim, QStringLiteral("module 02:00:00:00:00:11 stops forwarding")));
    writer.WriteRegister(40159, 1);
    QTRY_COMPARE(lab().output(sim).count(QStringLiteral("TX 00 01 00 00 00 06 01 06 00 9E 00 01")), 2);
    // Anything forwarded would have crossed the bridge long before this.
    QTest::qWait(300);
    QCOMPARE(log().lineCount(), 5);
    QVERIFY(m_messages.isEmpty());
}

void TestRecorderNetwork::allOnAndStreamedTraffic()
{
    // A module that makes up a steady stream of polls while it records.
    QProcess *sim = startModules(1, {QStringLiteral("mac=02:00:00:00:00:21 ip=10.77.0.21 stream=0,3000")}, {"10.77.0.21"});
    QVERIFY(sim);
    openWindow();
    windows().form1().revealAction()->trigger();
    PacketRecorderWindow &recorder = windows().recorder();
    recorder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorder));
    // No module picked: "Uruchom" names none, and nobody answers to it.
    recorder.button(QStringLiteral("StartButton"))->click();
    QVERIFY(lab().waitForOutput(sim, QStringLiteral("lan: ready")));

    recorder.button(QStringLiteral("AllOnButton"))->click();
    QVERIFY(lab().waitForOutput(sim, QStringLiteral("stream done: 3000 frames"), 10000));
    QTRY_COMPARE(log().lineCount(), 3001);
    QTRY_COMPARE(recorder.logView()->shownLines(), 3001);
    QVERIFY2(log().line(0).startsWith(QStringLiteral(":  10.77.0.21->   [")), qPrintable(log().line(0)));
    QVERIFY2(log().line(1).contains(QStringLiteral("[0]   RX   ->10.77.0.21     :")), qPrintable(log().line(1)));
    QVERIFY(log().line(1).endsWith(QStringLiteral(" (ŻĄDANIE STANU REJESTRÓW) Adres startowy = 0 (40001)   ilość żądanych rejestrów = 2")));
    QVERIFY(log().line(2).endsWith(QStringLiteral(" (PRZESŁANIE STANU REJESTRÓW) ilość przesyłanych rejestrów = 2 wartości rejestrów:    0   1")));
    QVERIFY(log().line(3000).contains(QStringLiteral("[2999]   TX     10.77.0.21->   :")));
    // "Uruchom" without a picked module named nobody: only "ALL ON" started it.
    QCOMPARE(lab().output(sim).count(QStringLiteral("forwards to")), 1);
}

void TestRecorderNetwork::datagramSizesOnTheWire()
{
    openWindow();
    // Straight to the feed port on loopback: a datagram too long for the feed,
    // the longest one it takes, a text, and one longer than the reader's room.
    QUdpSocket sender;
    const QByteArray longest = QByteArray::fromHex("010000000001").leftJustified(2001, '\x11');
    for (const QByteArray &datagram : {QByteArray(2002, '\0'), longest, QByteArray("[tekst"), QByteArray(5000, '\0')})
        QCOMPARE(sender.writeDatagram(datagram, QHostAddress::LocalHost, UdpEndpoint::FeedPort), datagram.size());
    QTRY_COMPARE(log().lineCount(), 2);
    QTest::qWait(200);
    QCOMPARE(log().lineCount(), 2);
    QVERIFY(log().line(0).contains(QStringLiteral("[1]   TX     127.0.0.1->   :1111")));
    QCOMPARE(log().line(1), QStringLiteral(":  127.0.0.1->   [tekst"));
}

QTEST_MAIN(TestRecorderNetwork)
#include "tst_recordernetwork.moc"
