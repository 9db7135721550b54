// "Prześlij rekordy do urządzenia ..." in the real window, over either link: the
// serial link to kalmo-sim on a pseudo-terminal, and Modbus TCP to a module of
// kalmo-sim lan found by a search in a namespace lab. A loaded configuration's
// records reach the device as 20 confirmed runs of 50, and a device that stops
// answering ends the upload at that run.

#include "app/appcontext.h"
#include "app/filedialogs.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/mainwindow.h"
#include "config/configfile.h"
#include "config/registerimage.h"
#include "dali/dalipage.h"
#include "dali/dalirecordlist.h"
#include "dali/dalirecordtable.h"
#include "link/manualcompage.h"
#include "link/portselector.h"
#include "link/seriallink.h"

#include "comportsteps.h"
#include "kalmosimprocess.h"
#include "lanwindowsteps.h"

// std
#include <optional>
#include "linkmessages.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The gauge as the user sees it when a request goes out.
struct GaugeSeen
{
    bool visible;
    int value;
    int maximum;
    bool operator==(const GaugeSeen &) const = default;
};

namespace {

const QString ThirdRunFailed = QStringLiteral(
    "Przesyłanie rekordów DALI przerwane: rekordy 11 ... 15 (rejestry 43100 ... 43149) nie zostały potwierdzone przez "
    "urządzenie. Rekordy 1 ... 10 są w urządzeniu. Rekordy 16 ... 100 nie zostały wysłane.");

// The memory file lines (register:value, CR LF, ascending) the device must hold
// for registers first..last of the table.
QByteArray tableLines(const DaliRecordTable &records, int first, int last)
{
    QByteArray lines;
    for (int n = 1; n <= DaliRecordTable::RecordCount; ++n) {
        for (int w = 0; w < DaliRecord::Words; ++w) {
            const int reg = DaliRecordTable::registerOf(n, w);
            if (reg >= first && reg <= last)
                lines += QByteArray::number(reg) + ':' + QByteArray::number(records.record(n).word(w)) + "\r\n";
        }
    }
    return lines;
}

// The first register of the run each "TX ==> " log line announces.
QList<int> sentRuns(const QStringList &log)
{
    static const QRegularExpression run(QStringLiteral("^TX ==> .* funkcja: 16     adres bazowy rejestru: (\\d+) "
                                                       "\\[\\d+\\]     iloscdane: 50$"));
    QList<int> runs;
    for (const QString &line : log) {
        if (!line.startsWith(QStringLiteral("TX ==> ")))
            continue;
        const QRegularExpressionMatch match = run.match(line);
        runs << (match.hasMatch() ? (match.captured(1).toInt() - DaliRecordTable::FirstRegister) / 50 + 1 : -1);
    }
    return runs;
}

// The memory file lines of a panel text: one character a register, zeros after it.
QByteArray textLines(int first, const QByteArray &text, int registers)
{
    QByteArray lines;
    for (int i = 0; i < registers; ++i)
        lines += QByteArray::number(first + i) + ':' + QByteArray::number(i < text.size() ? int(uchar(text[i])) : 0) + "\r\n";
    return lines;
}

} // namespace

class TestDaliUploadWindow : public QObject, private LanWindowSteps
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void loadedRecordsReachDevice();
    void unconfirmedThirdRunClosesPort();
    void loadedRecordsReachModuleOverTcp();
    void unconfirmedThirdRunOverTcp();
    void textSentDuringUploadKeepsItsOwnRegisters();
    void unansweredRunStaysUnconfirmed();
    void textMadeDuringFailingUploadLeavesBeforePortCloses();
    void deviceVanishesDuringUpload();
    void moduleFaultsDuringUpload_data();
    void moduleFaultsDuringUpload();

private:
    void openSerialWindow();
    void openPort();
    // timeoutMs > 0 shortens the write service's wait for each confirmation.
    void uploadToModule(const QString &mac, const QString &ip, const QString &keys, int timeoutMs = 0);
    void watchGauge();
    void loadRecords();
    void pressUpload();
    void expectEveryRunConfirmedOnce(const QString &confirmation);
    void expectStopAtThirdRun();
    // Types a description for panel button 1 and sends it, as the installer would
    // on the page "Konfiguracja przycisków".
    void sendDescription(const QString &text);

    // The window of the test: its own for the serial link, the lab's for the LAN.
    ProgramWindows *m_shown = nullptr;
    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<KalmoSimProcess> m_sim;
    QProcess *m_module = nullptr; // kalmo-sim lan with the one module of the test
    QTemporaryDir m_folder;
    QStringList m_messages;
    QList<GaugeSeen> m_gaugeAtRequests;
    bool m_verifyAfterUpload = false;
    QList<ShownMessage> m_shownMessages; // with their details
};

void TestDaliUploadWindow::init()
{
    m_messages.clear();
    m_gaugeAtRequests.clear();
    m_verifyAfterUpload = false;
    m_shownMessages.clear();
    setMessageObserver([this](const ShownMessage &message) {
        m_messages.append(message.text);
        m_shownMessages.append(message);
    });
    m_sim = std::make_unique<KalmoSimProcess>();
}

void TestDaliUploadWindow::cleanup()
{
    m_shown = nullptr;
    m_module = nullptr;
    m_windows.reset();
    m_sim.reset();
    endLab();
    setMessageObserver({});
    setFileDialogAnswerer({});
}

void TestDaliUploadWindow::watchGauge()
{
    QProgressBar *gauge = m_shown->form1().gauge();
    connect(&m_shown->context().packetLog(), &PacketLog::lineAppended, this, [this, gauge](const QString &line) {
        if (line.startsWith(QStringLiteral("TX ==> ")))
            m_gaugeAtRequests.append({gauge->isVisible(), gauge->value(), gauge->maximum()});
    });
}

void TestDaliUploadWindow::openSerialWindow()
{
    m_windows = std::make_unique<ProgramWindows>();
    m_shown = m_windows.get();
    m_windows->form1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
    watchGauge();
}

// A lab with one simulated module, which the window finds, picks and connects to
// as on the page "Wyszukiwanie urządzeń IP"; then the loaded records are uploaded.
void TestDaliUploadWindow::uploadToModule(const QString &mac, const QString &ip, const QString &keys, int timeoutMs)
{
    startLab(1);
    m_module = startModules(1, {QStringLiteral("mac=%1 ip=%2 %3").arg(mac, ip, keys)}, {ip});
    QVERIFY(m_module);
    openWindow();
    m_shown = &windows();
    watchGauge();
    search(1);
    selectModule(mac);
    m_page->connectButton()->click();
    QTRY_VERIFY(windows().form1().statusPanel()->text().startsWith(QStringLiteral("Połączenie modbusTCP: ")));
    loadRecords();
    if (timeoutMs > 0)
        windows().context().writer().setConfirmationTimeout(timeoutMs);
    pressUpload();
}

void TestDaliUploadWindow::openPort()
{
    openComPort(m_windows->form1(), m_sim->port());
    QVERIFY(m_windows->context().serialLink().isPortOpen());
}

// As an installer fills the table: a configuration file read through the "Plik"
// menu, with records at the start, middle and end of the table (one locked) and a
// register outside it that the upload must leave alone.
void TestDaliUploadWindow::loadRecords()
{
    const QString path = m_folder.filePath(QStringLiteral("obiekt.kmx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("40159:1\r\n"
               "43001:2\r\n43002:20303\r\n43003:1000\r\n43004:129\r\n43005:2\r\n43006:15\r\n43007:1\r\n43008:100\r\n"
               "43491:1\r\n43492:400\r\n43494:255\r\n43495:3\r\n43496:63\r\n43497:2\r\n43498:9\r\n43499:16\r\n"
               "43991:2\r\n43992:40110\r\n43994:1\r\n43995:1\r\n43997:2\r\n43999:65535\r\n");
    file.close();
    setFileDialogAnswerer([path](const FileDialogRequest &) { return path; });
    m_shown->form1().loadConfigAction()->trigger();

    auto *list = m_shown->form1().findChild<DaliRecordList *>(QStringLiteral("ListView1"));
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(m_shown->context().daliRecords().record(50).converterMask, 255);
    QCOMPARE(m_shown->context().daliRecords().record(100).functionValue2, 65535);
}

void TestDaliUploadWindow::pressUpload()
{
    MainWindow &form = m_shown->form1();
    form.pageControl()->setCurrentIndex(MainWindow::PageDali);
    QPushButton *button = form.findChild<QPushButton *>(QStringLiteral("BitBtn100"));
    QVERIFY(button && button->isVisible());
    // The check after the upload has tests of its own; these count the upload's requests.
    m_shown->context().state().setVerifyAfterUpload(m_verifyAfterUpload);
    // Whatever the device does, the image ends as a save would have it: the table
    // copied in, and nothing else touched.
    RegisterImage expected = m_shown->context().registerImage();
    m_shown->context().daliRecords().StoreDaliRecords(expected);
    QTest::mouseClick(button, Qt::LeftButton);
    // The window stays usable while the runs go out; the job says when it is over.
    QTRY_VERIFY_WITH_TIMEOUT(!m_shown->context().daliUpload().isRunning(), 30000);
    QCOMPARE(ConfigFile::writeImage(m_shown->context().registerImage()), ConfigFile::writeImage(expected));
}

void TestDaliUploadWindow::expectEveryRunConfirmedOnce(const QString &confirmation)
{
    const QStringList log = m_shown->context().packetLog().lines();
    QList<int> everyRunOnce;
    QList<GaugeSeen> gaugeSteps;
    for (int run = 1; run <= 20; ++run) {
        everyRunOnce << run;
        gaugeSteps << GaugeSeen{true, run, 20};
    }
    QCOMPARE(sentRuns(log), everyRunOnce); // each confirmed on its first request
    QCOMPARE(log.filter(confirmation).size(), 20);
    QCOMPARE(m_gaugeAtRequests, gaugeSteps);
    QVERIFY(!m_shown->form1().gauge()->isVisible());
    QVERIFY(m_messages.isEmpty());
}

// The device confirmed runs 1 and 2 and then fell silent.
void TestDaliUploadWindow::expectStopAtThirdRun()
{
    QCOMPARE(sentRuns(m_shown->context().packetLog().lines()), (QList<int>{1, 2, 3, 3, 3, 3, 3}));
    QCOMPARE(m_messages, QStringList{NoConfirmationMessage});
    QCOMPARE(m_gaugeAtRequests.last(), (GaugeSeen{true, 3, 20}));
    QVERIFY(!m_shown->form1().gauge()->isVisible());
    QCOMPARE(m_shown->context().packetLog().lines().filter(QStringLiteral("Przesyłanie rekordów DALI")),
             QStringList{ThirdRunFailed});
}

void TestDaliUploadWindow::loadedRecordsReachDevice()
{
    openSerialWindow();
    QVERIFY(m_sim->startSerial({})); // at 115200 Bd with the wire's own timing
    openPort();
    loadRecords();

    pressUpload();

    expectEveryRunConfirmedOnce(QStringLiteral("potwierdzenie zapisu funkcji: 0x10/16"));

    // Exactly the record table, empty records with their ids included, and nothing else.
    const QByteArray memory = m_sim->memory(); // also brings in all the simulator printed before
    QCOMPARE(m_sim->output().count(QRegularExpression(QStringLiteral("^RX "), QRegularExpression::MultilineOption)),
             20);
    QCOMPARE(memory, tableLines(m_windows->context().daliRecords(), 43000, 43999));
    QVERIFY(memory.contains("\r\n43490:50\r\n43491:1\r\n43492:400\r\n"));
    QVERIFY(memory.contains("\r\n43999:65535\r\n"));
    QVERIFY(memory.contains("\r\n43500:51\r\n43501:0\r\n"));

    // The port stays open for what comes next.
    QVERIFY(m_windows->form1().findChild<ManualComPage *>()->checkBox1()->isChecked());
}

void TestDaliUploadWindow::unconfirmedThirdRunClosesPort()
{
    openSerialWindow();
    // The device takes two requests and then falls silent; wire timing is not the point here.
    QVERIFY(m_sim->startSerial({QStringLiteral("--no-wire"), QStringLiteral("--stop-after"), QStringLiteral("2")}));
    openPort();
    loadRecords();

    pressUpload();

    expectStopAtThirdRun();

    auto *page = m_windows->form1().findChild<ManualComPage *>();
    QVERIFY(!page->checkBox1()->isChecked());
    QVERIFY(!m_windows->context().serialLink().isPortOpen());
    QVERIFY(!m_windows->context().writer().anyLinkOpen());
    QCOMPARE(m_windows->form1().statusPanel()->text(), QStringLiteral("BRAK POŁĄCZENIA"));
    QVERIFY(!page->parametersButton()->isHidden()); // on its own page, out of sight now

    // The device saw the five tries of run 3 and nothing after; it holds runs 1 and 2.
    QCOMPARE(m_sim->memory(), tableLines(m_windows->context().daliRecords(), 43000, 43099));
    QCOMPARE(m_sim->output().count(QRegularExpression(QStringLiteral("^RX "), QRegularExpression::MultilineOption)),
             7);
}

void TestDaliUploadWindow::loadedRecordsReachModuleOverTcp()
{
    uploadToModule(QStringLiteral("02:00:00:00:00:71"), QStringLiteral("10.77.0.71"), QStringLiteral("desc=Rozdzielnia"));
    if (QTest::currentTestFailed())
        return;

    // Confirmed by the module's Modbus TCP responses, each naming its run's address and quantity.
    expectEveryRunConfirmedOnce(QStringLiteral("RX [TCP] <== "));
    const QStringList responses = windows().context().packetLog().lines().filter(QStringLiteral("RX [TCP] <== "));
    for (int run = 1; run <= 20; ++run) {
        const int address = DaliRecordTable::FirstRegister - 40001 + 50 * (run - 1);
        const QString fields = QStringLiteral("potwierdzenie zapisu funkcji: 0x10/16 adres startowy: %1 [%2] ilość danych: 50")
                                   .arg(address + 40001)
                                   .arg(address);
        QVERIFY2(responses.value(run - 1).contains(fields), qPrintable(responses.value(run - 1)));
    }

    // The module's memory file has the very lines of the serial device's: the table and nothing else.
    QCOMPARE(m_env->memory(m_module, QStringLiteral("02:00:00:00:00:71")),
             tableLines(windows().context().daliRecords(), 43000, 43999));
    QCOMPARE(lab().output(m_module).count(QStringLiteral("module 02:00:00:00:00:71 RX ")), 20);
    QCOMPARE(windows().context().tcpLink().state(), TcpLinkState::Connected);
}

void TestDaliUploadWindow::unconfirmedThirdRunOverTcp()
{
    // The module serves two requests and then neither applies nor answers any more;
    // the serial test above sits through the program's own time-outs, this one
    // need not.
    uploadToModule(QStringLiteral("02:00:00:00:00:72"), QStringLiteral("10.77.0.72"), QStringLiteral("tcp=stop-after:2"), 100);
    if (QTest::currentTestFailed())
        return;

    expectStopAtThirdRun();
    QCOMPARE(m_env->memory(m_module, QStringLiteral("02:00:00:00:00:72")),
             tableLines(windows().context().daliRecords(), 43000, 43099));
    QCOMPARE(lab().output(m_module).count(QStringLiteral("module 02:00:00:00:00:72 RX ")), 7);

    // Only a serial port is closed after a failed upload: the connection to the
    // module stays up, so the installer can press the button again at once.
    QCOMPARE(windows().context().tcpLink().state(), TcpLinkState::Connected);
    QVERIFY(windows().form1().statusPanel()->text().startsWith(QStringLiteral("Połączenie modbusTCP: 10.77.0.72:503")));
    QVERIFY(!windows().form1().findChild<ManualComPage *>()->checkBox1()->isChecked());
    QVERIFY(!windows().context().serialLink().isPortOpen());
}

void TestDaliUploadWindow::sendDescription(const QString &text)
{
    MainWindow &form = m_shown->form1();
    form.findChild<QLineEdit *>(QStringLiteral("Edit21"))->setText(text);
    form.findChild<QAbstractButton *>(QStringLiteral("RadioButton14"))->click();
    form.findChild<QAbstractButton *>(QStringLiteral("Button37"))->click();
}

// A page that sends a text while a run waits for its confirmation must not lend
// the run its words: each goes to its own registers, the text after the run.
void TestDaliUploadWindow::textSentDuringUploadKeepsItsOwnRegisters()
{
    openSerialWindow();
    // A slow device: each reply comes 20 ms late, so the text is sent during a wait.
    QVERIFY(m_sim->startSerial({QStringLiteral("--delay"), QStringLiteral("20")}));
    openPort();
    loadRecords();
    // The text is made as soon as run 5 is on the wire, whatever the machine's load:
    // the device answers that run 20 ms later, so the text waits behind it.
    bool sent = false;
    bool runFiveMade = false;
    connect(&m_shown->context().daliUpload(), &DaliUploadJob::progress, this, [&runFiveMade](int run) {
        if (run == 5)
            runFiveMade = true;
    });
    connect(&m_shown->context().writer(), &RegisterWriteService::requestSent, this, [this, &sent, &runFiveMade] {
        if (runFiveMade && !sent) {
            sent = true;
            QMetaObject::invokeMethod(this, [this] { sendDescription(QStringLiteral("Salon")); }, Qt::QueuedConnection);
        }
    });

    pressUpload();

    QVERIFY(sent);
    QVERIFY(m_messages.isEmpty());
    const QStringList log = m_shown->context().packetLog().lines();
    QList<int> runs{1, 2, 3, 4, 5, -1};
    for (int run = 6; run <= 20; ++run)
        runs << run;
    QCOMPARE(sentRuns(log), runs); // the text right after the run it waited for, nothing repeated
    QCOMPARE(m_sim->memory(), textLines(40520, "Salon", 14) + tableLines(m_windows->context().daliRecords(), 43000, 43999));
}

// A run the device never answers ends unconfirmed, whatever else the device
// confirms meanwhile; the other command gets its own answer.
void TestDaliUploadWindow::unansweredRunStaysUnconfirmed()
{
    openSerialWindow();
    // The device will not take the third block, and takes everything else.
    QVERIFY(m_sim->startSerial({QStringLiteral("--no-wire"), QStringLiteral("--ignore-register"), QStringLiteral("43100")}));
    openPort();
    loadRecords();
    RegisterWriteService &writer = m_windows->context().writer();
    writer.setConfirmationTimeout(150);
    std::optional<bool> otherRun;
    connect(&m_shown->context().daliUpload(), &DaliUploadJob::progress, this, [&](int run) {
        if (run != 3)
            return;
        QTimer::singleShot(20, this, [&] {
            // Another page's confirmed run, made while the third block waits.
            writer.WriteBuffer(1) = 3;
            writer.WriteBuffer(2) = 4;
            otherRun = writer.WriteRegisters(42001, 2);
        });
    });

    pressUpload();
    QTRY_VERIFY(otherRun.has_value());

    QCOMPARE(otherRun, std::optional<bool>(true));
    QCOMPARE(m_messages, QStringList{NoConfirmationMessage});
    const QStringList log = m_shown->context().packetLog().lines();
    QCOMPARE(sentRuns(log), (QList<int>{1, 2, 3, 3, 3, 3, 3, -1}));
    QCOMPARE(log.filter(QStringLiteral("potwierdzenie zapisu funkcji: 0x10/16 adres startowy: 43100")).size(), 0);
    QVERIFY(!m_windows->context().serialLink().isPortOpen());
    QCOMPARE(m_sim->memory(), QByteArray("42001:3\r\n42002:4\r\n")
                                  + tableLines(m_windows->context().daliRecords(), 43000, 43099));
}

// The installer sends a press text from "Konfiguracja przycisków" while the first
// block waits for a confirmation that never comes. The failed upload releases the
// port, but only after the text has left: the device gets it once, and the log's
// TX line for it stands before the close. A text sent after that is refused as
// not sent and appears nowhere as sent.
void TestDaliUploadWindow::textMadeDuringFailingUploadLeavesBeforePortCloses()
{
    openSerialWindow();
    QVERIFY(m_sim->startSerial({QStringLiteral("--no-wire"), QStringLiteral("--ignore-register"), QStringLiteral("43000")}));
    openPort();
    loadRecords();
    m_windows->context().writer().setConfirmationTimeout(150);
    MainWindow &form = m_windows->form1();
    auto *send = form.findChild<QPushButton *>(QStringLiteral("Button17"));
    QVERIFY(send);
    auto pressSend = [&form, send] {
        form.pageControl()->setCurrentIndex(MainWindow::PageButtons);
        QTest::mouseClick(send, Qt::LeftButton);
    };
    bool pressed = false;
    connect(&m_shown->context().daliUpload(), &DaliUploadJob::progress, this, [&](int run) {
        if (run == 1 && !pressed) {
            pressed = true;
            QTimer::singleShot(20, this, pressSend);
        }
    });
    std::optional<qsizetype> logAtClose;
    SerialLink &link = m_windows->context().serialLink();
    connect(&link, &SerialLink::openStateChanged, this, [&] {
        if (!link.isPortOpen() && !logAtClose)
            logAtClose = m_windows->context().packetLog().lines().size();
    });

    pressUpload();
    QTRY_VERIFY(logAtClose.has_value());

    QVERIFY(pressed);
    QCOMPARE(m_messages, QStringList{NoConfirmationMessage});
    const QStringList log = m_windows->context().packetLog().lines();
    QCOMPARE(sentRuns(log), (QList<int>{1, 1, 1, 1, 1, -1}));
    const QStringList textLine = log.filter(QStringLiteral("TX ==> "));
    QVERIFY(textLine.last().contains(QStringLiteral("adres bazowy rejestru: 40210")));
    QVERIFY(log.indexOf(textLine.last()) < *logAtClose);
    QVERIFY(log.filter(QStringLiteral("BŁĄD TX")).isEmpty());

    // On the line: the five tries of block 1, then the text once; the device holds the text.
    auto requestsSeen = [this] {
        return m_sim->output().count(QRegularExpression(QStringLiteral("^RX "), QRegularExpression::MultilineOption));
    };
    QTRY_COMPARE(requestsSeen(), 6);
    QCOMPARE(m_sim->output().count(QStringLiteral("RX 01 10 00 D1 00 14 28")), 1);
    QCOMPARE(m_sim->memory(), textLines(40210, "Nacisnieto", 10) + textLines(40220, "sensor 1", 10));

    // With the port released, the next text cannot go out and nothing says it did.
    m_messages.clear();
    pressSend();
    QCOMPARE(m_messages, QStringList{NoLinkMessage});
    QCOMPARE(m_windows->context().packetLog().lines().filter(QStringLiteral("TX ==> ")), textLine);
    QTest::qWait(100);
    QCOMPARE(requestsSeen(), 6);
}

// The relay module is unplugged (its pseudo-terminal goes away) in the middle of
// the upload: the upload ends at that run, says which records are where, and the
// port is released.
void TestDaliUploadWindow::deviceVanishesDuringUpload()
{
    openSerialWindow();
    QVERIFY(m_sim->startSerial({QStringLiteral("--no-wire")}));
    openPort();
    loadRecords();
    m_windows->context().writer().setConfirmationTimeout(100);
    connect(&m_shown->context().daliUpload(), &DaliUploadJob::progress, this, [this](int run) {
        if (run == 3)
            m_sim->process().kill();
    });

    pressUpload();

    const QList<int> runs = sentRuns(m_windows->context().packetLog().lines());
    QVERIFY2(runs.size() >= 3 && runs.mid(0, 3) == (QList<int>{1, 2, 3}) && runs.count(3) == runs.size() - 2,
             qPrintable(QString::number(runs.size())));
    QVERIFY(!m_messages.isEmpty());
    QCOMPARE(m_messages.last(), NoConfirmationMessage);
    QCOMPARE(m_messages.count(NoLinkMessage), m_messages.size() - 1); // the tries made after the port was gone
    QCOMPARE(m_windows->context().packetLog().lines().filter(QStringLiteral("Przesyłanie rekordów DALI")),
             QStringList{ThirdRunFailed});
    QVERIFY(!m_windows->form1().gauge()->isVisible());
    QVERIFY(!m_windows->context().serialLink().isPortOpen());
    QVERIFY(!m_windows->form1().findChild<ManualComPage *>()->checkBox1()->isChecked());
    QCOMPARE(m_windows->form1().statusPanel()->text(), QStringLiteral("BRAK POŁĄCZENIA"));
}

void TestDaliUploadWindow::moduleFaultsDuringUpload_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("failedRun"); // 0: every run confirmed
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("runsInDevice");
    QTest::addColumn<bool>("connectedAfter");
    const QString lost = QStringLiteral("Połączenie TCP z modułem zostało odrzucone lub zerwane.");
    QTest::newRow("hangs up after two requests") << "tcp=close-after:2" << 3 << lost << 2 << false;
    QTest::newRow("restarts after two requests") << "tcp=reset-after:2" << 3 << lost << 2 << false;
    // The module applies the run but answers in a transaction the program never used.
    QTest::newRow("answers in another transaction")
        << "tcp=foreign-id" << 1 << QStringLiteral("Odebrano odpowiedź na inne żądanie.") << 1 << true;
    // A response for the next run comes before each real one; only the real one counts.
    QTest::newRow("sends a response never asked for") << "tcp=unsolicited" << 0 << QString() << 20 << true;
}

void TestDaliUploadWindow::moduleFaultsDuringUpload()
{
    QFETCH(QString, fault);
    QFETCH(int, failedRun);
    QFETCH(QString, details);
    QFETCH(int, runsInDevice);
    QFETCH(bool, connectedAfter);
    const QString mac = QStringLiteral("02:00:00:00:00:73");
    uploadToModule(mac, QStringLiteral("10.77.0.73"), fault, 100);
    if (QTest::currentTestFailed())
        return;

    const QStringList log = windows().context().packetLog().lines();
    const QList<int> runs = sentRuns(log);
    const QStringList stopped = log.filter(QStringLiteral("Przesyłanie rekordów DALI"));
    if (failedRun == 0) {
        QCOMPARE(runs.size(), 20);
        QVERIFY(stopped.isEmpty());
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(log.filter(QStringLiteral("potwierdzenie zapisu funkcji: 0x10/16")).size(), 20);
    } else {
        // Runs before the failed one once each, the failed one tried while the link lasted.
        QCOMPARE(runs.mid(0, failedRun), [&] {
            QList<int> once;
            for (int run = 1; run <= failedRun; ++run)
                once << run;
            return once;
        }());
        QCOMPARE(runs.count(failedRun), runs.size() - failedRun + 1);
        QVERIFY(!m_shownMessages.isEmpty());
        QCOMPARE(m_shownMessages.last().text, NoConfirmationMessage);
        QVERIFY2(m_shownMessages.last().details.contains(details), qPrintable(m_shownMessages.last().details));
        QCOMPARE(m_messages.count(NoLinkMessage), m_messages.size() - 1);
        QCOMPARE(stopped.size(), 1);
        QVERIFY2(stopped[0].contains(QStringLiteral("rekordy %1 ... %2 ").arg(5 * failedRun - 4).arg(5 * failedRun)),
                 qPrintable(stopped[0]));
    }
    QVERIFY(!windows().form1().gauge()->isVisible());
    QCOMPARE(windows().context().tcpLink().state() == TcpLinkState::Connected, connectedAfter);
    if (!connectedAfter)
        QTRY_COMPARE(windows().form1().statusPanel()->text(), QStringLiteral("BRAK POŁĄCZENIA"));
    // The device holds exactly the runs it took, whatever it answered.
    QCOMPARE(m_env->memory(m_module, mac),
             tableLines(windows().context().daliRecords(), 43000, 43000 + 50 * runsInDevice - 1));
}

QTEST_MAIN(TestDaliUploadWindow)
#include "tst_daliuploadwindow.moc"
