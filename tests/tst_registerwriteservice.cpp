// The register write service against capturing links: bytes on the wire, log
// lines, messages, confirmations and the TX lamp.

#include "base/packetlog.h"
#include "link/modbusframes.h"
#include "link/registerwriteservice.h"

#include "capturinglink.h"
#include "linkmessages.h"

// Qt
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
// std
#include <optional>

namespace {
constexpr int Timeout = 60;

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
    void failedRunsSayWhy_data();
    void failedRunsSayWhy();
    void replyToAnotherRequestDoesNotConfirm();
    void lateReplyToGivenUpRunConfirmsNothing();
    void replyToEarlierTryConfirmsWhileRetryCannotGoOut();
    void lateReadReplyIsNotTakenByTheNextRead_data();
    void lateReadReplyIsNotTakenByTheNextRead();
    void skipConfirmationSendsOnce();
    void requestMadeDuringWaitGoesOutAfterIt();
    void eachWaiterGetsItsOwnAnswer();
    void txLampStaysLitAfterLatestRequest();

private:
    PacketLog *m_log = nullptr;
    RegisterWriteService *m_service = nullptr;
    CapturingLink m_tcp;
    CapturingLink m_serial;
    QStringList m_messages;
    QStringList m_details;
};

void TestRegisterWriteService::init()
{
    m_log = new PacketLog;
    m_service = new RegisterWriteService(*m_log);
    // The program's 800 ms are for a real device; the logic is the same at 60.
    m_service->setConfirmationTimeout(Timeout);
    m_tcp = CapturingLink();
    m_serial = CapturingLink();
    m_tcp.open = false;
    m_serial.open = false;
    m_service->setTcpLink(&m_tcp);
    m_service->setSerialLink(&m_serial);
    m_messages.clear();
    m_details.clear();
    connect(m_service, &RegisterWriteService::userMessage, this, [this](const QString &text, const QString &details) {
        m_messages << text;
        if (!details.isEmpty())
            m_details << details;
    });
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

    QCOMPARE(m_messages, QStringList{NoLinkMessage});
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
    QCOMPARE(m_messages, (QStringList{NoLinkMessage, NoLinkMessage, NoLinkMessage, NoLinkMessage, NoLinkMessage, NoConfirmationMessage}));
    QVERIFY(clock.elapsed() >= 5 * Timeout - 10);
    // Nothing went out; the log says why the run failed.
    QCOMPARE(m_log->lines(), (QStringList{QStringLiteral("Logi:"),
                                          QStringLiteral("DIAGNOZA zapis 43000..43049: Brak otwartego połączenia z modułem.")}));
    QCOMPARE(m_service->pendingRequest(), PendingRequest{});
}

void TestRegisterWriteService::runWithoutLinkSkippingConfirmation()
{
    SkipConfirmationScope skip(*m_service);
    // The caller learns the run never went out; nothing claims it did.
    QVERIFY(!m_service->WriteRegisters(40210, 20));
    QCOMPARE(m_messages, QStringList{NoLinkMessage});
    QCOMPARE(m_log->lines(), QStringList{QStringLiteral("Logi:")});
    std::optional<RequestOutcome> outcome;
    m_service->submit(ModbusRequest::single(40160, 1), [&](const RequestOutcome &result) { outcome = result; });
    QVERIFY(outcome && !outcome->ok && !outcome->sent);
    QVERIFY(!outcome->diagnosis.isEmpty());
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
    QVERIFY2(clock.elapsed() < Timeout * 10, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_serial.frames.size(), 1);
    QVERIFY(m_messages.isEmpty());
}

void TestRegisterWriteService::unconfirmedRunIsSentFiveTimes()
{
    m_tcp.open = true;
    QVERIFY(!m_service->WriteRegisters(43000, 50));
    QCOMPARE(m_tcp.frames.size(), RegisterWriteService::DefaultAttempts);
    QCOMPARE(m_log->lines().size(), 1 + RegisterWriteService::DefaultAttempts + 1);
    QCOMPARE(m_messages, QStringList{NoConfirmationMessage});
}

void TestRegisterWriteService::failedRunsSayWhy_data()
{
    QTest::addColumn<int>("seen"); // what the link notices after each request
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("diagnosis");
    QTest::newRow("nothing at all") << -1 << 5
                                    << "Nie odebrano żadnych danych: sprawdź kabel, port i zasilanie urządzenia.";
    QTest::newRow("wrong CRC") << int(LinkObservation::BadCrc) << 5
                               << "Odebrano bajty z błędną sumą kontrolną CRC: sprawdź prędkość transmisji i "
                                  "ustawienia linii, możliwe zakłócenia.";
    QTest::newRow("another unit") << int(LinkObservation::OtherUnit) << 5
                                  << "Odpowiedziało urządzenie o innym adresie niż 1.";
    QTest::newRow("connection lost") << int(LinkObservation::ConnectionLost) << 5
                                     << "Połączenie TCP z modułem zostało odrzucone lub zerwane.";
    // An exception ends the run at once: asking again would not change the device's mind.
    QTest::newRow("exception") << 100 << 1 << "Urządzenie odrzuciło żądanie: wyjątek 2 (niedozwolony adres rejestru).";
}

void TestRegisterWriteService::failedRunsSayWhy()
{
    QFETCH(int, seen);
    QFETCH(int, requests);
    QFETCH(QString, diagnosis);
    m_tcp.open = true;
    m_tcp.responder = [this, seen](const QByteArray &frame) {
        QTimer::singleShot(5, this, [this, seen, frame] {
            if (seen == 100) {
                ModbusReply refusal;
                refusal.unit = 1;
                refusal.function = 0x90;
                refusal.exceptionCode = 2;
                QVERIFY(m_service->HandleReply(refusal));
            } else if (seen == int(LinkObservation::OtherUnit)) {
                PendingRequest echo = replyTo(frame);
                echo.unit = 2;
                ModbusReply reply;
                reply.unit = 2;
                reply.function = 16;
                reply.echo = echo;
                QVERIFY(!m_service->HandleReply(reply));
            } else if (seen >= 0) {
                m_service->noteObservation(LinkObservation(seen));
            }
        });
    };
    QVERIFY(!m_service->WriteRegisters(42001, 10));
    QCOMPARE(m_tcp.frames.size(), requests);
    QCOMPARE(m_messages, QStringList{NoConfirmationMessage});
    QCOMPARE(m_details, QStringList{diagnosis});
    QCOMPARE(m_log->lines().last(), QStringLiteral("DIAGNOZA zapis 42001..42010: ") + diagnosis);
    QCOMPARE(m_service->failures().size(), 1);
    QCOMPARE(m_service->failures().last().diagnosis, diagnosis);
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

// A reply that comes after its run was given up confirms nothing: the run stays
// failed, and the log does not call the reply its confirmation.
void TestRegisterWriteService::lateReplyToGivenUpRunConfirmsNothing()
{
    m_tcp.open = true;
    m_service->WriteBuffer(1) = 7;
    QVERIFY(!m_service->WriteRegisters(40210, 1));
    const QByteArray frame = m_tcp.frames.last();
    const std::optional<ModbusReply> late =
        ModbusReplies::fromTcpFrame(frame.first(4) + QByteArray::fromHex("0006") + frame.mid(6, 6));
    QVERIFY(late);

    QVERIFY(!m_service->answers(*late));
    QVERIFY(!m_service->ConfirmIfMatches(replyTo(frame)));
    QVERIFY(!m_service->confirmationReceived());
}

// The first try went out; the link then refuses the bytes of the next (a
// connection closing). The reply to the first try, coming meanwhile, is the
// run's confirmation: the log shows it as one, so the run must not fail.
void TestRegisterWriteService::replyToEarlierTryConfirmsWhileRetryCannotGoOut()
{
    m_tcp.open = true;
    m_service->WriteBuffer(1) = 7;
    connect(m_service, &RegisterWriteService::requestSent, this, [this](const QByteArray &tcp) {
        m_tcp.refuse = true;
        QTimer::singleShot(Timeout * 3 / 2, this, [this, tcp] { m_service->ConfirmIfMatches(replyTo(tcp)); });
    });

    QVERIFY(m_service->WriteRegisters(40210, 1));

    QCOMPARE(m_tcp.frames.size(), 1);
    QCOMPARE(m_messages, QStringList{NoLinkMessage}); // the second try, refused
    QVERIFY(m_service->failures().isEmpty());
}

// A slow device answers a read after the read was given up or repeated; the
// next read of as many registers is on the wire by then. The reply's bytes say
// nothing of which registers they hold: the device answers in order, so the late
// reply is the earlier read's, and the next read takes only its own.
void TestRegisterWriteService::lateReadReplyIsNotTakenByTheNextRead_data()
{
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("firstAnswered");
    QTest::newRow("given up") << 1 << false;
    QTest::newRow("answered after a repeat") << 2 << true;
}

void TestRegisterWriteService::lateReadReplyIsNotTakenByTheNextRead()
{
    QFETCH(int, attempts);
    QFETCH(bool, firstAnswered);
    m_serial.open = true;
    m_service->setAttempts(attempts);
    // The device's replies, in the order it was asked: the first 1.5 time-outs
    // after the first request, each next one 2 ms after the one before or after
    // its own request. Words 1, 2 then 3, 4 for the tries of the first read,
    // 7, 8 for the next one.
    const QList<QList<quint16>> words{{1, 2}, {3, 4}, {7, 8}};
    QList<std::optional<bool>> taken;
    QElapsedTimer clock;
    clock.start();
    qint64 lastReplyAt = 0;
    m_serial.responder = [&](const QByteArray &frame) {
        const qsizetype k = m_serial.frames.size() - 1;
        const bool next = uchar(frame[2]) == 0x08; // 42101, the next read, is at 0x0834
        const QList<quint16> answer = next ? words[2] : words[k];
        const qint64 at = k == 0 ? Timeout * 3 / 2 : std::max(clock.elapsed(), lastReplyAt) + 2;
        lastReplyAt = at;
        taken.append(std::nullopt);
        QTimer::singleShot(int(std::max<qint64>(0, at - clock.elapsed())), this, [this, &taken, k, answer] {
            ModbusReply reply;
            reply.unit = ModbusFrames::UnitAddress;
            reply.function = 3;
            reply.words = answer;
            taken[k] = m_service->HandleReply(reply);
        });
    };

    const RequestOutcome first = m_service->ReadRegisters(42001, 2);
    QCOMPARE(first.ok, firstAnswered);
    if (firstAnswered)
        QCOMPARE(first.words, (QList<quint16>{1, 2}));
    const RequestOutcome second = m_service->ReadRegisters(42101, 2);

    QVERIFY(second.ok);
    QCOMPARE(second.words, (QList<quint16>{7, 8}));
    QTRY_VERIFY(!taken.contains(std::nullopt));
    // Every reply answered the try it was meant for: the first read's last late
    // one was taken by nobody.
    QCOMPARE(taken.last(), std::optional<bool>(true));
    QCOMPARE(taken[taken.size() - 2], std::optional<bool>(false));
    QVERIFY(!m_service->busy());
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

void TestRegisterWriteService::requestMadeDuringWaitGoesOutAfterIt()
{
    m_tcp.open = true;
    for (int k = 1; k <= 3; ++k)
        m_service->WriteBuffer(k) = quint16(k);
    const QByteArray run = QByteArray::fromHex("00010000000D01100BB7000306000100020003");
    bool textSent = false;
    // While the run waits, a page sends a text the way the buttons page does: it
    // fills the shared buffer and sends without waiting.
    QTimer::singleShot(Timeout / 2, this, [this, &textSent] {
        m_service->WriteBuffer(1) = 'A';
        m_service->WriteBuffer(2) = 'B';
        m_service->WriteBuffer(3) = 0;
        SkipConfirmationScope skip(*m_service);
        textSent = m_service->WriteRegisters(40520, 3);
        QCOMPARE(m_tcp.frames.size(), 1); // not on the wire while the run waits
    });
    // The device answers the run's second request.
    m_tcp.responder = [this](const QByteArray &frame) {
        if (m_tcp.frames.size() == 2)
            QTimer::singleShot(5, this, [this, frame] { QVERIFY(m_service->ConfirmIfMatches(replyTo(frame))); });
    };

    QVERIFY(m_service->WriteRegisters(43000, 3));

    QVERIFY(textSent);
    QTRY_COMPARE(m_tcp.frames.size(), 3);
    // The repetition carries the run's own words, not the text's.
    QCOMPARE(m_tcp.frames[0], run);
    QCOMPARE(m_tcp.frames[1], run);
    QCOMPARE(m_tcp.frames[2].mid(7, 3), QByteArray::fromHex("100207"));
    QVERIFY(m_messages.isEmpty());
}

void TestRegisterWriteService::eachWaiterGetsItsOwnAnswer()
{
    m_tcp.open = true;
    // The device answers everything but the first run.
    m_tcp.responder = [this](const QByteArray &frame) {
        if (uchar(frame[8]) == 0x0B && uchar(frame[9]) == 0xB7) // 43000
            return;
        QTimer::singleShot(5, this, [this, frame] { m_service->ConfirmIfMatches(replyTo(frame)); });
    };
    std::optional<bool> inner;
    QTimer::singleShot(Timeout / 2, this, [this, &inner] {
        // A single write and another run, both made while the first run waits.
        m_service->WriteRegister(40159, 1);
        // A reply to a request not yet sent confirms nothing.
        QVERIFY(!m_service->ConfirmIfMatches({1, 6, 158, 1}));
        m_service->WriteBuffer(1) = 7;
        inner = m_service->WriteRegisters(40210, 1);
    });

    QVERIFY(!m_service->WriteRegisters(43000, 2));

    QCOMPARE(inner, std::optional<bool>(true));
    QCOMPARE(m_messages, QStringList{NoConfirmationMessage});
    QCOMPARE(m_tcp.frames.size(), RegisterWriteService::DefaultAttempts + 2);
    QCOMPARE(m_tcp.frames.at(RegisterWriteService::DefaultAttempts), QByteArray::fromHex("0001000000060106009E0001"));
    QCOMPARE(m_service->pendingRequest(), (PendingRequest{1, 16, 209, 1}));
    QVERIFY(!m_service->busy());
}

void TestRegisterWriteService::txLampStaysLitAfterLatestRequest()
{
    m_tcp.open = true;
    QSignalSpy lamps(m_service, &RegisterWriteService::lampsChanged);
    QElapsedTimer clock;
    clock.start();
    m_service->setLampTime(400);
    m_service->WriteRegister(40160, 0);
    QTest::qWait(250);
    m_service->WriteRegister(40160, 1);
    const qint64 second = clock.elapsed();
    QTest::qWait(175);
    QVERIFY(m_service->txLampLit()); // past the lamp time after the first, not after the second
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->txLampLit(), 1000);
    // The lamp's timer is a coarse one, which may fire up to 5 % early.
    QVERIFY(clock.elapsed() - second >= 400 * 95 / 100);
    QVERIFY(!m_service->rxLampLit());
}

QTEST_GUILESS_MAIN(TestRegisterWriteService)
#include "tst_registerwriteservice.moc"
