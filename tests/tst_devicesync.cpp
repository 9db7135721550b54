// Reading a device's configuration back, comparing it, writing only what differs
// and the plain words of a failed write, in the real window against kalmo-sim on
// a pseudo-terminal.

#include "app/appcontext.h"
#include "app/devicecommands.h"
#include "app/differenceswindow.h"
#include "app/filedialogs.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "dali/dalirecordlist.h"
#include "link/manualcompage.h"
#include "link/portselector.h"

#include "comportsteps.h"
#include "kalmosimprocess.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// "register:value" lines into a map.
QMap<int, int> linesOf(const QByteArray &text)
{
    QMap<int, int> values;
    for (const QByteArray &line : text.split('\n')) {
        // trimmed() drops the '\r' of the CRLF lines written by readConfigurationIntoFile, so
        // "40159:1\r" still parses.
        const QList<QByteArray> parts = line.trimmed().split(':');
        // Blank lines and lines without exactly one colon are skipped. A non-numeric part turns
        // into 0, because toInt returns 0 when it fails.
        if (parts.size() == 2)
            values.insert(parts[0].toInt(), parts[1].toInt());
    }
    return values;
}

} // namespace

// Each slot runs against a fresh program and a fresh simulator, because init and cleanup rebuild
// both around it. Shown messages are collected in m_messages so a test can count them and read
// their text and details.
class TestDeviceSync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void readConfigurationIntoFile();
    void rangesTheDeviceLacksAreNamed();
    void uploadIsVerified();
    void comparisonShowsTheChangedRegisterAndSendsOnlyIt();
    void failedWritesSayWhy_data();
    void failedWritesSayWhy();

private:
    void start(const QStringList &options);
    void upload();
    DeviceCommands &commands() { return m_windows->deviceCommands(); }
    AppContext &context() { return m_windows->context(); }

    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<KalmoSimProcess> m_sim;
    QTemporaryDir m_folder;
    // Filled by the observer set in init, in the order the program shows messages.
    QList<ShownMessage> m_messages;
};

void TestDeviceSync::init()
{
    // The test object lives across all slots, so messages from an earlier slot must not be counted
    // again.
    m_messages.clear();
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->form1().show();
    // Tests click buttons and look up children of form1, so the window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
    m_sim = std::make_unique<KalmoSimProcess>();
}

void TestDeviceSync::cleanup()
{
    // The windows go before the simulator, while the simulator's port still exists.
    m_windows.reset();
    m_sim.reset();
    // Empty observers and answerers, so nothing from this slot reaches the next one.
    setMessageObserver({});
    setFileDialogAnswerer({});
}

void TestDeviceSync::start(const QStringList &options)
{
    // "--no-wire" goes in front of every option list, and the slot's own options follow it.
    QVERIFY(m_sim->startSerial(QStringList{QStringLiteral("--no-wire")} + options));
    openComPort(m_windows->form1(), m_sim->port());
}

void TestDeviceSync::upload()
{
    // These values come back later: controlMode 2 is the 2 that the comparison table shows at
    // 43005, word 5 of record 1.
    DaliRecord record;
    record.status = DaliRecord::Active;
    record.inputCode = 20303;
    record.converterMask = 3;
    record.controlMode = 2;
    record.target = 4;
    record.functionKind = 1;
    record.functionValue = 80;
    context().daliRecords().setRecord(1, record);
    m_windows->form1().findChild<QPushButton *>(QStringLiteral("BitBtn100"))->click();
    // The upload runs on its own, so the test polls for up to 20 s until it stops.
    QTRY_VERIFY_WITH_TIMEOUT(!context().daliUpload().isRunning(), 20000);
}

void TestDeviceSync::readConfigurationIntoFile()
{
    // A device that holds a configuration already: a panel setting, a text, a
    // blind and one DALI record.
    const QString known = m_folder.filePath(QStringLiteral("urzadzenie.kmx"));
    QFile file(known);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Thirteen registers, which is why the simulator's memory is later expected to hold exactly
    // 13.
    file.write("40159:1\r\n40210:83\r\n40211:97\r\n42001:1\r\n42002:1\r\n"
               "43000:1\r\n43001:2\r\n43002:20303\r\n43004:3\r\n43005:2\r\n43006:4\r\n43007:1\r\n43008:80\r\n");
    file.close();
    start({QStringLiteral("--profile"), QStringLiteral("panel,relay,dali"), QStringLiteral("--load"), known});

    commands().readAction()->trigger();

    // A single message with no "nie ma" means the panel, relay and DALI profiles answered every
    // range that was read.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.startsWith(QStringLiteral("Odczytano z urządzenia rejestrów: ")), qPrintable(m_messages[0].text));
    QVERIFY(!m_messages[0].text.contains(QStringLiteral("nie ma")));
    // The DALI list shows the record the device holds.
    auto *list = m_windows->form1().findChild<DaliRecordList *>(QStringLiteral("ListView1"));
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(context().daliRecords().record(1).functionValue, 80);

    // Saved, the file holds what the device holds, register for register.
    const QString saved = m_folder.filePath(QStringLiteral("odczyt.kmx"));
    // The save dialog is answered with the path without being shown.
    setFileDialogAnswerer([saved](const FileDialogRequest &) { return saved; });
    m_windows->form1().saveConfigAction()->trigger();
    QFile out(saved);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QMap<int, int> fileValues = linesOf(out.readAll());
    const QMap<int, int> device = linesOf(m_sim->memory());
    QCOMPARE(device.size(), 13);
    for (auto it = device.constBegin(); it != device.constEnd(); ++it)
        QCOMPARE(fileValues.value(it.key(), -1), it.value());
    for (auto it = fileValues.constBegin(); it != fileValues.constEnd(); ++it) {
        // Any register the device did not hold must be saved as 0. The exception is the first word
        // of each ten-word DALI record: 43010 is exempt because (43010 - 43000) % 10 == 0, while
        // 43011 is not.
        if (!device.contains(it.key()) && !(it.key() >= 43000 && it.key() <= 43999 && (it.key() - 43000) % 10 == 0))
            QVERIFY2(it.value() == 0, qPrintable(QStringLiteral("%1:%2").arg(it.key()).arg(it.value())));
    }
}

void TestDeviceSync::rangesTheDeviceLacksAreNamed()
{
    // A DALI converter: only the record table.
    start({QStringLiteral("--profile"), QStringLiteral("dali")});

    commands().readAction()->trigger();

    QCOMPARE(m_messages.size(), 1);
    // With only the DALI profile, the message names each range that was refused, in the form
    // "first ... last".
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("Urządzenie nie ma rejestrów: 40031 ... 40040")),
             qPrintable(m_messages[0].text));
    QVERIFY(m_messages[0].text.contains(QStringLiteral("42001 ... 42010")));
    // The refused ranges hold no value in the image, while the record table does.
    QVERIFY(context().registerImage().holdsValue(43999));
    QVERIFY(!context().registerImage().holdsValue(40159));
}

void TestDeviceSync::uploadIsVerified()
{
    start({});
    // Verification is on by default, and this test relies on that.
    QVERIFY(m_windows->form1().findChild<QCheckBox *>(QStringLiteral("CheckBoxWeryfikacja"))->isChecked());
    upload();
    QTRY_COMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Rekordy DALI w urządzeniu: zweryfikowano."));
    // 20 writes, then 8 reads of 125.
    QCOMPARE(m_sim->output().count(QRegularExpression(QStringLiteral("^RX 01 03 "), QRegularExpression::MultilineOption)), 8);
}

void TestDeviceSync::comparisonShowsTheChangedRegisterAndSendsOnlyIt()
{
    start({});
    // With verification off, the upload shows no message, so any message after this comes from the
    // comparison or the send.
    m_windows->form1().findChild<QCheckBox *>(QStringLiteral("CheckBoxWeryfikacja"))->setChecked(false);
    upload();
    QVERIFY(m_messages.isEmpty());
    // The simulator changes one DALI word behind the program's back. Its reply must echo the new
    // value.
    QVERIFY(m_sim->command(QStringLiteral("set 43005 7"), QStringLiteral("set 43005 = 7")));

    commands().compareAction()->trigger();

    DifferencesWindow *window = commands().differencesWindow();
    QVERIFY(window->isVisible());
    QTableWidget *table = window->table();
    // Columns: register, meaning, value in the program, value in the device. Only 43005 differs.
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("43005"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Rekord DALI 1, słowo 5 (sterowanie)"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("7"));

    // The output so far is kept so that only the traffic caused by the send is examined.
    const QString before = m_sim->output();
    window->sendButton()->click();

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Wysłano rejestrów: 1 w zapisach: 1."));
    const QString sent = m_sim->output().mid(before.size());
    // Function 06 is a single write and 10 is a multiple write. Both are collected so that any
    // extra write of either kind would show up.
    const QStringList writes = sent.split(u'\n').filter(QRegularExpression(QStringLiteral("^RX 01 (06|10) ")));
    // Exactly one write: register 43005 (address 3004 = 0BBC) and its value 2.
    QCOMPARE(writes, QStringList{QStringLiteral("RX 01 10 0B BC 00 01 02 00 02 ") + writes.value(0).right(5)});
    QCOMPARE(linesOf(m_sim->memory()).value(43005), 2);
    // After a successful send the device agrees with the program, and the table empties.
    QCOMPARE(table->rowCount(), 0);
}

void TestDeviceSync::failedWritesSayWhy_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("diagnosis");
    // Each simulator option makes the same write fail in its own way, and the expected text is the
    // diagnosis shown in the message details.
    QTest::newRow("no reply at all") << QStringList{QStringLiteral("--silent")}
                                     << "Nie odebrano żadnych danych: sprawdź kabel, port i zasilanie urządzenia.";
    QTest::newRow("wrong CRC") << QStringList{QStringLiteral("--bad-crc")}
                               << "Odebrano bajty z błędną sumą kontrolną CRC: sprawdź prędkość transmisji i ustawienia "
                                  "linii, możliwe zakłócenia.";
    QTest::newRow("another unit") << QStringList{QStringLiteral("--reply-unit"), QStringLiteral("2")}
                                  << "Odpowiedziało urządzenie o innym adresie niż 1.";
    QTest::newRow("a register the device lacks")
        << QStringList{QStringLiteral("--profile"), QStringLiteral("dali")}
        << "Urządzenie odrzuciło żądanie: wyjątek 2 (niedozwolony adres rejestru).";
}

void TestDeviceSync::failedWritesSayWhy()
{
    QFETCH(QStringList, options);
    QFETCH(QString, diagnosis);
    start(options);
    RegisterWriteService &writer = context().writer();
    // A short confirmation timeout keeps the cases in which nothing useful comes back from slowing
    // the test.
    writer.setConfirmationTimeout(100);

    // Registers 42001 and 42002: the DALI-only profile refuses this range, and in the other cases
    // the reply is missing or wrong.
    QVERIFY(!writer.WriteRegisters(42001, QList<quint16>{1, 1}));

    QCOMPARE(m_messages.size(), 1);
    // The headline is the same for every case; only the details tell the causes apart.
    QCOMPARE(m_messages[0].text, QStringLiteral("Brak potwierdzenia danych z modułu !"));
    QCOMPARE(m_messages[0].details, diagnosis);
    // The packet log ends with the diagnosis prefixed by the written range.
    QCOMPARE(context().packetLog().lines().last(), QStringLiteral("DIAGNOZA zapis 42001..42002: ") + diagnosis);
    auto *history = m_windows->form1().findChild<QListWidget *>(QStringLiteral("ListaBledow"));
    // The error history list gets exactly one entry for the failed write.
    QCOMPARE(history->count(), 1);
    QVERIFY(history->item(0)->text().endsWith(QStringLiteral("zapis 42001..42002: ") + diagnosis));
}

QTEST_MAIN(TestDeviceSync)
#include "tst_devicesync.moc"
