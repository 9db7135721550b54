// The register write service against capturing links: bytes on the wire, log
// lines, messages, confirmations and the TX lamp.

#include "app/packetlog.h"
#include "link/modbusframes.h"
#include "link/registerwriteservice.h"

#include "capturinglink.h"

// Qt
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
const QString NoLink = QStringLiteral("Brak połączenia z modułem !");
const QString NoConfirmation = QStringLiteral("Brak potwierdzenia danych z modułu !");

// The fields a device's reply echoes back, read from a request frame.
PendingRequest replyTo(const QByteArray &tcpFrame)
{
    auto word = [&](int at) { return quint16((uchar(tcpFrame[at]) << 8) | uchar(tcpFrame[at + 1])); };
    return {quint16(uchar(tcpFrame[6])), quint16(uchar(tcpFrame[7])), word(8), word(10)};
}
} // namespace

class TestRegisterWriteService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void singleWrite_data();
    void singleWrite();
    void runFrames_data();
    void runFrames();
    void valuesAboveSignedRangeLogUnsigned();
    void withoutLinkNothingIsSent();
    void runWithoutLinkShowsMessagePerAttempt();
    void runWithoutLinkSkippingConfirmation();
    void confirmedRunReturnsAtOnce();
    void unconfirmedRunIsSentFiveTimes();
    void replyToAnotherRequestDoesNotConfirm();
    void skipConfirmationSendsOnce();
    void commandInsideWaitReplacesPendingRequest();
    void txLampStaysLitAfterLatestRequest();

private:
    PacketLog *m_log = nullptr;
    RegisterWriteService *m_service = nullptr;
    CapturingLink m_tcp;
    CapturingLink m_serial;
    QStringList m_messages;
};

void TestRegisterWriteService::init()
{
    m_log = new PacketLog;
    m_service = new RegisterWriteService(*m_log);
    m_tcp = CapturingLink();
    m_serial = CapturingLink();
    m_tcp.open = false;
    m_serial.open = false;
    m_service->setTcpLink(&m_tcp);
    m_service->setSerialLink(&m_serial);
    m_messages.clear();
    connect(m_service, &RegisterWriteService::userMessage, this, [this](const QString &text) { m_messages << text; });
}

void TestRegisterWriteService::cleanup()
{
    delete m_service;
    delete m_log;
}

void TestRegisterWriteService::singleWrite_data()
{
    QTest::addColumn<bool>("overTcp");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("tcp") << true << QByteArray::fromHex("000100000006010600 9E0001");
    QTest::newRow("serial") << false << QByteArray::fromHex("0106009E000129E4");
}

void TestRegisterWriteService::singleWrite()
{
    QFETCH(bool, overTcp);
    QFETCH(QByteArray, wire);
    CapturingLink &link = overTcp ? m_tcp : m_serial;
    link.open = true;

    m_service->WriteRegister(40159, 1);

    QCOMPARE(link.frames, QList<QByteArray>{wire});
    QCOMPARE(m_log->lines().last(),
             QStringLiteral("TX ==> 00 01 00 00 00 06 01 06 00 9E 00 01  funkcja: 6     adres rejestru: 40159 [158]     dane: 1"));
    QCOMPARE(m_service->pendingRequest(), (PendingRequest{1, 6, 158, 1}));
    QVERIFY(m_service->txLampLit());
    QVERIFY(m_messages.isEmpty());
}

void TestRegisterWriteService::runFrames_data()
{
    QTest::addColumn<bool>("overTcp");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("tcp") << true << QByteArray::fromHex("00010000000B0110009000020400010002");
    QTest::newRow("serial") << false << QByteArray::fromHex("01100090000204000100022AC2");
}

void TestRegisterWriteService::runFrames()
{
    QFETCH(bool, overTcp);
    QFETCH(QByteArray, wire);
    CapturingLink &link = overTcp ? m_tcp : m_serial;
    link.open = true;

    m_service->WriteBuffer(1) = 1;
    m_service->WriteBuffer(2) = 2;
    m_service->setSkipConfirmation(true);
    QVERIFY(m_service->WriteRegisters(40145, 2));

    QCOMPARE(link.frames, QList<QByteArray>{wire});
    QCOMPARE(m_log->lines().last(),
             QStringLiteral("TX ==> 00 01 00 00 00 0B 01 10 00 90 00 02 04 00 01 00 02  funkcja: 16     "
                            "adres bazowy rejestru: 40145 [144]     iloscdane: 2"));
    QCOMPARE(m_service->pendingRequest(), (PendingRequest{1, 16, 144, 2}));
}

void TestRegisterWriteService::valuesAboveSignedRangeLogUnsigned()
{
    m_serial.open = true;
    m_service->WriteRegister(49999, 65535);
    QVERIFY2(m_log->lines().last().endsWith(QStringLiteral("adres rejestru: 49999 [9998]     dane: 65535")),
             qPrintable(m_log->lines().last()));
}

void TestRegisterWriteService::withoutLinkNothingIsSent()
{
    m_serial.open = true;
    m_service->WriteRegister(40160, 1);
    const PendingRequest before = m_service->pendingRequest();
    const QStringList logBefore = m_log->lines();
    m_serial.open = false;
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->txLampLit(), 2000);

    m_service->WriteRegister(40161, 1);

    QCOMPARE(m_messages, QStringList{NoLink});
    QCOMPARE(m_service->pendingRequest(), before);
    QCOMPARE(m_log->lines(), logBefore);
    QVERIFY(!m_service->txLampLit());
    QCOMPARE(m_serial.frames.size(), 1);
}

void TestRegisterWriteService::runWithoutLinkShowsMessagePerAttempt()
{
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_service->WriteRegisters(43000, 50));
    QCOMPARE(m_messages, (QStringList{NoLink, NoLink, NoLink, NoLink, NoLink, NoConfirmation}));
    QVERIFY(clock.elapsed() >= 5 * RegisterWriteService::ConfirmationTimeoutMs - 50);
    QCOMPARE(m_log->lines(), QStringList{QStringLiteral("Logi:")});
    QCOMPARE(m_service->pendingRequest(), PendingRequest{});
}

void TestRegisterWriteService::runWithoutLinkSkippingConfirmation()
{
    SkipConfirmationScope skip(*m_service);
    QVERIFY(m_service->WriteRegisters(40210, 20));
    QCOMPARE(m_messages, QStringList{NoLink});
}

void TestRegisterWriteService::confirmedRunReturnsAtOnce()
{
    m_serial.open = true;
    // The device answers 20 ms after each request, from the event loop.
    connect(m_service, &RegisterWriteService::requestSent, this, [this](const QByteArray &tcp) {
        QTimer::singleShot(20, this, [this, tcp] { m_service->ConfirmIfMatches(replyTo(tcp)); });
    });

    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_service->WriteRegisters(40145, 2));
    // Woken by the reply, well before the 800 ms time-out.
    QVERIFY2(clock.elapsed() < RegisterWriteService::ConfirmationTimeoutMs - 100, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_serial.frames.size(), 1);
    QVERIFY(m_messages.isEmpty());
}

void TestRegisterWriteService::unconfirmedRunIsSentFiveTimes()
{
    m_tcp.open = true;
    QVERIFY(!m_service->WriteRegisters(43000, 50));
    QCOMPARE(m_tcp.frames.size(), RegisterWriteService::Attempts);
    QCOMPARE(m_log->lines().size(), 1 + RegisterWriteService::Attempts);
    QCOMPARE(m_messages, QStringList{NoConfirmation});
}

void TestRegisterWriteService::replyToAnotherRequestDoesNotConfirm()
{
    m_serial.open = true;
    m_service->WriteBuffer(1) = 7;
    connect(m_service, &RegisterWriteService::requestSent, this, [this](const QByteArray &tcp) {
        PendingRequest reply = replyTo(tcp);
        reply.valueOrCount += 1; // another quantity
        QTimer::singleShot(10, this, [this, reply] { QVERIFY(!m_service->ConfirmIfMatches(reply)); });
    });
    QVERIFY(!m_service->WriteRegisters(40210, 1));
    QCOMPARE(m_serial.frames.size(), 5);
}

void TestRegisterWriteService::skipConfirmationSendsOnce()
{
    m_tcp.open = true;
    QElapsedTimer clock;
    clock.start();
    {
        SkipConfirmationScope skip(*m_service);
        QVERIFY(m_service->WriteRegisters(40520, 14));
    }
    QVERIFY(!m_service->skipConfirmation());
    QVERIFY(clock.elapsed() < 200);
    QCOMPARE(m_tcp.frames.size(), 1);
    QVERIFY(m_messages.isEmpty());
}

void TestRegisterWriteService::commandInsideWaitReplacesPendingRequest()
{
    m_serial.open = true;
    // While the run waits, another command writes a single register: the run's
    // own reply then no longer matches, only a reply to the newer request does.
    QTimer::singleShot(50, this, [this] {
        const PendingRequest runReply = m_service->pendingRequest();
        m_service->WriteRegister(40159, 0);
        QVERIFY(!m_service->ConfirmIfMatches(runReply));
        QVERIFY(m_service->ConfirmIfMatches({1, 6, 158, 0}));
    });
    QVERIFY(m_service->WriteRegisters(40145, 2));
    QCOMPARE(m_serial.frames.size(), 2);
}

void TestRegisterWriteService::txLampStaysLitAfterLatestRequest()
{
    m_tcp.open = true;
    QSignalSpy lamps(m_service, &RegisterWriteService::lampsChanged);
    QElapsedTimer clock;
    clock.start();
    m_service->WriteRegister(40160, 0);
    QTest::qWait(500);
    m_service->WriteRegister(40160, 1);
    const qint64 second = clock.elapsed();
    QTest::qWait(350);
    QVERIFY(m_service->txLampLit()); // past 800 ms after the first, not after the second
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->txLampLit(), 1000);
    QVERIFY(clock.elapsed() - second >= RegisterWriteService::LampMs - 20);
    QVERIFY(!m_service->rxLampLit());
}

QTEST_GUILESS_MAIN(TestRegisterWriteService)
#include "tst_registerwriteservice.moc"
