// "Prześlij rekordy do urządzenia ..." in the real window, over the serial link to
// kalmo-sim on a pseudo-terminal: a loaded configuration's records reach the
// device as 20 confirmed runs of 50, and a device that stops answering ends the
// upload at that run with the port closed.

#include "app/appcontext.h"
#include "app/filedialogs.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/tform1.h"
#include "dali/dalipage.h"
#include "dali/dalirecordlist.h"
#include "dali/dalirecordtable.h"
#include "link/manualcompage.h"
#include "link/portselector.h"

#include "kalmosimprocess.h"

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

namespace {

const QString NoConfirmation = QStringLiteral("Brak potwierdzenia danych z modułu !");

// The gauge as the user sees it when a request goes out.
struct GaugeSeen
{
    bool visible;
    int value;
    int maximum;
    bool operator==(const GaugeSeen &) const = default;
};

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

} // namespace

class TestDaliUploadWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void loadedRecordsReachDevice();
    void unconfirmedThirdRunClosesPort();

private:
    void openPort();
    void loadRecords();
    void pressUpload();

    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<KalmoSimProcess> m_sim;
    QTemporaryDir m_folder;
    QStringList m_messages;
    QList<GaugeSeen> m_gaugeAtRequests;
};

void TestDaliUploadWindow::init()
{
    m_messages.clear();
    m_gaugeAtRequests.clear();
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message.text); });
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->form1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
    m_sim = std::make_unique<KalmoSimProcess>();

    QProgressBar *gauge = m_windows->form1().gauge();
    connect(&m_windows->context().packetLog(), &PacketLog::lineAppended, this, [this, gauge](const QString &line) {
        if (line.startsWith(QStringLiteral("TX ==> ")))
            m_gaugeAtRequests.append({gauge->isVisible(), gauge->value(), gauge->maximum()});
    });
}

void TestDaliUploadWindow::cleanup()
{
    m_windows.reset();
    m_sim.reset();
    setMessageObserver({});
    setFileDialogAnswerer({});
}

void TestDaliUploadWindow::openPort()
{
    auto *page = m_windows->form1().findChild<ManualComPage *>();
    page->portSelector()->lineEdit()->selectAll();
    QTest::keyClicks(page->portSelector()->lineEdit(), m_sim->port());
    QTest::mouseClick(page->checkBox1(), Qt::LeftButton, {}, QPoint(8, page->checkBox1()->height() / 2));
    QVERIFY(page->checkBox1()->isChecked());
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
    m_windows->form1().loadConfigAction()->trigger();

    auto *list = m_windows->form1().findChild<DaliRecordList *>(QStringLiteral("ListView1"));
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(m_windows->context().daliRecords().record(50).converterMask, 255);
    QCOMPARE(m_windows->context().daliRecords().record(100).functionValue2, 65535);
}

void TestDaliUploadWindow::pressUpload()
{
    TForm1 &form = m_windows->form1();
    form.pageControl()->setCurrentIndex(TForm1::PageDali);
    QPushButton *button = form.findChild<QPushButton *>(QStringLiteral("BitBtn100"));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestDaliUploadWindow::loadedRecordsReachDevice()
{
    QVERIFY(m_sim->startSerial({})); // at 115200 Bd with the wire's own timing
    openPort();
    loadRecords();

    pressUpload();

    const QStringList log = m_windows->context().packetLog().lines();
    QList<int> everyRunOnce;
    QList<GaugeSeen> gaugeSteps;
    for (int run = 1; run <= 20; ++run) {
        everyRunOnce << run;
        gaugeSteps << GaugeSeen{true, run, 20};
    }
    QCOMPARE(sentRuns(log), everyRunOnce); // each confirmed on its first request
    QCOMPARE(log.filter(QStringLiteral("potwierdzenie zapisu funkcji: 0x10/16")).size(), 20);
    QCOMPARE(m_gaugeAtRequests, gaugeSteps);
    QVERIFY(!m_windows->form1().gauge()->isVisible());
    QVERIFY(m_messages.isEmpty());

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
    // The device takes two requests and then falls silent; wire timing is not the point here.
    QVERIFY(m_sim->startSerial({QStringLiteral("--no-wire"), QStringLiteral("--stop-after"), QStringLiteral("2")}));
    openPort();
    loadRecords();

    pressUpload();

    QCOMPARE(sentRuns(m_windows->context().packetLog().lines()), (QList<int>{1, 2, 3, 3, 3, 3, 3}));
    QCOMPARE(m_messages, QStringList{NoConfirmation});
    QCOMPARE(m_gaugeAtRequests.last(), (GaugeSeen{true, 3, 20}));
    QVERIFY(!m_windows->form1().gauge()->isVisible());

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

QTEST_MAIN(TestDaliUploadWindow)
#include "tst_daliuploadwindow.moc"
