// The DALI upload job against capturing links that answer like a device: 20 runs
// of 50 registers holding the whole table, its progress, and the stop on the
// first run the device does not confirm. The device confirms from the event loop, as a
// link's receive handler would.

#include "base/packetlog.h"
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
    void secondStartWhileRunningIsIgnored();

private:
    // The device answers every request of the link, except the runs listed, on
    // the next turn of the event loop.
    void answerOn(CapturingLink &link, bool overTcp, QList<int> silentRuns = {});

    PacketLog *m_log = nullptr;
    RegisterWriteService *m_writer = nullptr;
    DaliRecordTable *m_records = nullptr;
    DaliUploadJob *m_job = nullptr;
    RegisterImage m_image;
    CapturingLink m_tcp;
    CapturingLink m_serial;
    RegisterDevice m_device;
    QList<int> m_progress; // 0 for the start, then each run as it goes out
    QList<bool> m_finished;
    QStringList m_messages;
};

void TestDaliUpload::init()
{
    m_log = new PacketLog;
    m_writer = new RegisterWriteService(*m_log);
    m_records = new DaliRecordTable;
    m_job = new DaliUploadJob(*m_records, m_image, *m_writer);
    m_image.ClearRegisterImage();
    m_tcp = CapturingLink();
    m_serial = CapturingLink();
    m_device = RegisterDevice();
    m_progress.clear();
    m_finished.clear();
    m_messages.clear();
    connect(m_job, &DaliUploadJob::started, this, [this] { m_progress.append(0); });
    connect(m_job, &DaliUploadJob::progress, this, [this](int run, int runs) {
        QCOMPARE(runs, 20);
        m_progress.append(run);
    });
    connect(m_job, &DaliUploadJob::finished, this, [this](bool ok) { m_finished.append(ok); });
    // What the window does after a failed run: release the serial port.
    connect(m_job, &DaliUploadJob::finished, this, [this](bool ok) {
        if (!ok)
            m_serial.open = false;
    });
    connect(m_writer, &RegisterWriteService::userMessage, this, [this](const QString &text) { m_messages << text; });
}

void TestDaliUpload::cleanup()
{
    delete m_job;
    delete m_records;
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

    QVERIFY(m_job->run());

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

    QList<int> steps{0};
    for (int run = 1; run <= 20; ++run)
        steps << run;
    QCOMPARE(m_progress, steps);
    QCOMPARE(m_finished, QList<bool>{true});
    QVERIFY(!m_job->isRunning());
    QVERIFY(m_messages.isEmpty());
    // What was sent is also what a save would write.
    for (int reg = 43000; reg <= 43999; ++reg)
        QCOMPARE(m_image.entry(reg), (RegisterImage::Entry{2, m_device.memory.value(reg)}));
}

void TestDaliUpload::unconfirmedThirdRunStopsUpload()
{
    m_writer->setSerialLink(&m_serial);
    answerOn(m_serial, false, {3});
    m_writer->setConfirmationTimeout(40);

    QVERIFY(!m_job->run());

    QList<int> sentRuns;
    for (const RegisterDevice::Run &run : std::as_const(m_device.runs))
        sentRuns << (run.firstRegister - 43000) / 50 + 1;
    QCOMPARE(sentRuns, (QList<int>{1, 2, 3, 3, 3, 3, 3})); // the third run five times, then nothing
    QCOMPARE(m_messages, QStringList{QStringLiteral("Brak potwierdzenia danych z modułu !")});
    QCOMPARE(m_finished, QList<bool>{false});
    QCOMPARE(m_progress, (QList<int>{0, 1, 2, 3}));
    QVERIFY(!m_serial.open);
    // The image holds the whole table all the same.
    QCOMPARE(m_image.entry(43999), (RegisterImage::Entry{2, 0}));
    QCOMPARE(m_image.entry(43990), (RegisterImage::Entry{2, 100}));
}

void TestDaliUpload::secondStartWhileRunningIsIgnored()
{
    m_writer->setSerialLink(&m_serial);
    answerOn(m_serial, false);
    m_job->start();
    QVERIFY(m_job->isRunning());
    m_job->start();
    QTRY_COMPARE(m_finished, QList<bool>{true});
    QCOMPARE(m_device.runs.size(), 20);
    QCOMPARE(m_progress.count(0), 1);
}

QTEST_GUILESS_MAIN(TestDaliUpload)
#include "tst_daliupload.moc"
