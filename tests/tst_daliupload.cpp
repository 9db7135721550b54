// The DALI upload against capturing links that answer like a device: 20 runs of
// 50 registers holding the whole table, the gauge, and the stop on the first run
// the device does not confirm. The device confirms from the event loop, as a
// link's receive handler would.

#include "app/packetlog.h"
#include "app/programstate.h"
#include "config/registerimage.h"
#include "dali/dalirecordtable.h"
#include "dali/daliupload.h"
#include "link/registerwriteservice.h"

#include "capturinglink.h"
#include "registerdevice.h"

// Qt
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

struct GaugeStep
{
    bool visible;
    int value;
    int maximum;
    bool operator==(const GaugeStep &) const = default;
};

// The 1000 registers the table must leave in the device.
QMap<int, quint16> tableRegisters(const DaliRecordTable &records)
{
    QMap<int, quint16> registers;
    for (int n = 1; n <= DaliRecordTable::RecordCount; ++n) {
        for (int w = 0; w < DaliRecord::Words; ++w)
            registers.insert(DaliRecordTable::registerOf(n, w), records.record(n).word(w));
    }
    return registers;
}

} // namespace

class TestDaliUpload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void uploadsWholeTable_data();
    void uploadsWholeTable();
    void unconfirmedThirdRunStopsUpload();

private:
    // The device answers every request of the link, except the runs listed, on
    // the next turn of the event loop.
    void answerOn(CapturingLink &link, bool overTcp, QList<int> silentRuns = {});

    PacketLog *m_log = nullptr;
    RegisterWriteService *m_writer = nullptr;
    ProgramState *m_state = nullptr;
    DaliRecordTable *m_records = nullptr;
    RegisterImage m_image;
    CapturingLink m_tcp;
    CapturingLink m_serial;
    RegisterDevice m_device;
    QList<GaugeStep> m_gauge;
    QStringList m_messages;
};

void TestDaliUpload::init()
{
    m_log = new PacketLog;
    m_writer = new RegisterWriteService(*m_log);
    m_state = new ProgramState;
    m_records = new DaliRecordTable;
    m_image.ClearRegisterImage();
    m_tcp = CapturingLink();
    m_serial = CapturingLink();
    m_device = RegisterDevice();
    m_gauge.clear();
    m_messages.clear();
    connect(m_state, &ProgramState::gaugeChanged, this, [this] {
        m_gauge.append({m_state->gaugeVisible(), m_state->gaugeValue(), m_state->gaugeMaximum()});
    });
    connect(m_writer, &RegisterWriteService::userMessage, this, [this](const QString &text) { m_messages << text; });
}

void TestDaliUpload::cleanup()
{
    delete m_records;
    delete m_state;
    delete m_writer;
    delete m_log;
}

void TestDaliUpload::answerOn(CapturingLink &link, bool overTcp, QList<int> silentRuns)
{
    link.responder = [this, overTcp, silentRuns](const QByteArray &frame) {
        const std::optional<PendingRequest> reply = m_device.receive(frame, overTcp);
        if (!reply)
            return;
        const int run = (m_device.runs.last().firstRegister - DaliRecordTable::FirstRegister) / 50 + 1;
        if (silentRuns.contains(run))
            return;
        QTimer::singleShot(0, m_writer, [this, reply] { m_writer->ConfirmIfMatches(*reply); });
    };
}

void TestDaliUpload::uploadsWholeTable_data()
{
    QTest::addColumn<bool>("overTcp");
    QTest::newRow("serial link") << false;
    QTest::newRow("TCP link") << true;
}

void TestDaliUpload::uploadsWholeTable()
{
    QFETCH(bool, overTcp);
    CapturingLink &link = overTcp ? m_tcp : m_serial;
    m_writer->setTcpLink(overTcp ? &link : nullptr);
    m_writer->setSerialLink(overTcp ? nullptr : &link);
    answerOn(link, overTcp);

    DaliRecord active;
    active.status = DaliRecord::Active;
    active.inputCode = 20303;
    active.converterMask = 0x81;
    active.controlMode = 2;
    active.target = 15;
    active.functionKind = 1;
    active.functionValue = 100;
    m_records->setRecord(1, active);
    active.status = DaliRecord::Locked;
    active.delay = 1000;
    m_records->setRecord(100, active);
    QSignalSpy closeRequests(m_state, &ProgramState::serialLinkCloseRequested);

    QVERIFY(UploadDaliRecords(*m_records, m_image, *m_writer, *m_state));

    QCOMPARE(link.frames.size(), 20);
    QCOMPARE(m_device.runs.size(), 20);
    for (int run = 0; run < 20; ++run) {
        QCOMPARE(m_device.runs[run].firstRegister, 43000 + 50 * run);
        QCOMPARE(m_device.runs[run].values.size(), 50);
    }
    QCOMPARE(m_device.memory, tableRegisters(*m_records));
    QCOMPARE(m_device.memory.value(43000), 1);
    QCOMPARE(m_device.memory.value(43990), 100);
    QCOMPARE(m_device.memory.value(43993), 1000);

    QCOMPARE(m_gauge.first(), (GaugeStep{true, 0, 20}));
    for (int run = 1; run <= 20; ++run)
        QCOMPARE(m_gauge[run], (GaugeStep{true, run, 20}));
    QCOMPARE(m_gauge.size(), 22);
    QVERIFY(!m_state->gaugeVisible());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(closeRequests.size(), 0);
    // What was sent is also what a save would write.
    for (int reg = 43000; reg <= 43999; ++reg)
        QCOMPARE(m_image.entry(reg), (RegisterImage::Entry{2, m_device.memory.value(reg)}));
}

void TestDaliUpload::unconfirmedThirdRunStopsUpload()
{
    m_writer->setSerialLink(&m_serial);
    answerOn(m_serial, false, {3});
    QSignalSpy closeRequests(m_state, &ProgramState::serialLinkCloseRequested);
    connect(m_state, &ProgramState::serialLinkCloseRequested, this, [this] { m_serial.open = false; });

    QVERIFY(!UploadDaliRecords(*m_records, m_image, *m_writer, *m_state));

    QList<int> sentRuns;
    for (const RegisterDevice::Run &run : std::as_const(m_device.runs))
        sentRuns << (run.firstRegister - 43000) / 50 + 1;
    QCOMPARE(sentRuns, (QList<int>{1, 2, 3, 3, 3, 3, 3})); // the third run five times, then nothing
    QCOMPARE(m_messages, QStringList{QStringLiteral("Brak potwierdzenia danych z modułu !")});
    QCOMPARE(closeRequests.size(), 1);
    QVERIFY(!m_serial.open);
    QCOMPARE(m_gauge.last(), (GaugeStep{false, 3, 20}));
    // The image holds the whole table all the same.
    QCOMPARE(m_image.entry(43999), (RegisterImage::Entry{2, 0}));
    QCOMPARE(m_image.entry(43990), (RegisterImage::Entry{2, 100}));
}

QTEST_GUILESS_MAIN(TestDaliUpload)
#include "tst_daliupload.moc"
