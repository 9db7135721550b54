// Saving and loading the configuration file from the "Plik" menu of the running
// window: the dialogs, the file written, what a load does to the records, the
// list and the title, and the failures an installer can meet.

#include "app/appcontext.h"
#include "base/clock.h"
#include "app/filedialogs.h"
#include "app/kalmoapplication.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/mainwindow.h"
#include "config/registerimage.h"
#include "dali/dalirecordcells.h"
#include "dali/dalirecordlist.h"
#include "dali/dalirecordtable.h"

#include "config/configfile.h"

#include "filesizelimit.h"
#include "privatemounts.h"
#include "processmemory.h"

// Qt
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// After each successful save or load, the window title is the file's native path, then " - ", then
// this text.
const QString ProgramTitle = QStringLiteral("KALMO X Konfigurator v.3.6.4");

// An unopenable file reads as "(missing)", so a comparison shows that text instead of an empty
// array. saveFailures also uses it as the expected content when the folder is a file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

class TestConfigCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void saveRightAfterStartUp();
    void defaultFileName_data();
    void defaultFileName();
    void cancelledSaveStillStoresRecords();
    void saveLoadSaveIsIdentical();
    void load_data();
    void load();
    void unreadableFileIsReported();
    void namesWithoutExtensionGetKmx();
    void failedSaveIsReportedAndKeepsFile();
    void saveFailures_data();
    void saveFailures();
    void hugeJunkFileLoadsWithoutFreezing();
    void binaryFileChangesNothing();

private:
    void save(const QString &answer);
    void load(const QString &answer);
    QStringList listedIds() const;

    // This is rebuilt in init for each test. cleanup resets it before removing the observers and
    // the clock, so the windows are gone before the callbacks that capture this test are removed.
    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<QTemporaryDir> m_folder; // a fresh one for each test
    // This collects every message box the program would show. The observer set in init records
    // them instead of displaying them.
    QList<ShownMessage> m_messages;
    // This records every file dialog request: its kind, title, folder, filter, default name and
    // default suffix.
    QList<FileDialogRequest> m_requests;
    // This is the path that the next dialog returns. An empty string makes the dialog return
    // nothing, which cancelledSaveStillStoresRecords and defaultFileName use as a cancel.
    QString m_answer;
};

void TestConfigCommands::init()
{
    m_messages.clear();
    m_requests.clear();
    m_folder = std::make_unique<QTemporaryDir>();
    // The observers are installed before the windows are created, so anything shown during
    // start-up is caught too.
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    setFileDialogAnswerer([this](const FileDialogRequest &request) {
        m_requests.append(request);
        return m_answer;
    });
    // The fixed clock gives the default name "Konfiguracja 2024-03-5 9_07.kmx". The month is
    // zero-padded, the day and hour are not, the seconds are dropped, and an underscore separates
    // hour from minute.
    Clock::setSource([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 41)); });
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->form1().show();
    // The window must be exposed before its actions are triggered.
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
}

void TestConfigCommands::cleanup()
{
    m_windows.reset();
    setMessageObserver({});
    setFileDialogAnswerer({});
    Clock::setSource({});
}

void TestConfigCommands::save(const QString &answer)
{
    m_answer = answer;
    // Triggering the action runs the whole save before returning, including the dialog answerer.
    // The tests inspect the file, messages and title right after this call.
    m_windows->form1().saveConfigAction()->trigger();
}

void TestConfigCommands::load(const QString &answer)
{
    m_answer = answer;
    m_windows->form1().loadConfigAction()->trigger();
}

QStringList TestConfigCommands::listedIds() const
{
    // "ListView1" is found by object name. Each listed id is the text of the locked column
    // followed by the id, so "X2" and "4" are two records whose locked-column text differs.
    auto *list = m_windows->form1().findChild<DaliRecordList *>(QStringLiteral("ListView1"));
    QStringList ids;
    for (int row = 0; row < list->rowCount(); ++row)
        ids << list->item(row, DaliRecordCells::ColumnLocked)->text() + list->item(row, DaliRecordCells::ColumnId)->text();
    return ids;
}

void TestConfigCommands::saveRightAfterStartUp()
{
    const QString path = m_folder->filePath(QStringLiteral("obiekt.kmx"));
    save(path);

    QCOMPARE(m_requests.size(), 1);
    const FileDialogRequest &request = m_requests.first();
    QCOMPARE(request.kind, FileDialogRequest::Save);
    QCOMPARE(request.title, QStringLiteral("Zapis konfiguracji rejestrów ..."));
    QCOMPARE(request.folder, QCoreApplication::applicationDirPath()); // writable here
    QCOMPARE(request.filter, QStringLiteral("Pliki konfiguracji urządzeń KALMO (*.kmx )"));
    QCOMPARE(request.defaultName, QStringLiteral("Konfiguracja 2024-03-5 9_07.kmx"));

    QByteArray expected;
    // A save right after start-up holds the 1000 DALI registers 43000 to 43999. Every tenth
    // register holds i/10+1, and every other register holds 0. For example, i=0 gives "43000:1",
    // i=5 gives "43005:0", i=10 gives "43010:2" and i=990 gives "43990:100".
    for (int i = 0; i < 1000; ++i)
        expected += QByteArray::number(43000 + i) + ':' + QByteArray::number(i % 10 ? 0 : i / 10 + 1) + "\r\n";
    QCOMPARE(readFile(path), expected);
    QCOMPARE(m_windows->form1().windowTitle(), QDir::toNativeSeparators(path) + QStringLiteral(" - ") + ProgramTitle);
    QVERIFY(m_messages.isEmpty());
}

void TestConfigCommands::defaultFileName_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("name");
    QTest::newRow("morning") << QDateTime(QDate(2024, 3, 5), QTime(9, 7)) << "Konfiguracja 2024-03-5 9_07.kmx";
    // At midnight the hour prints as a lone "0" and the minutes as "00". The day 1 is written
    // without padding.
    QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << "Konfiguracja 2025-01-1 0_00.kmx";
    // The seconds are dropped, not rounded: 23:59:59 becomes 23_59.
    QTest::newRow("evening") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << "Konfiguracja 2026-12-31 23_59.kmx";
}

void TestConfigCommands::defaultFileName()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, name);
    Clock::setSource([when] { return when; });
    // The save is cancelled, so only the name offered in the dialog is checked.
    save(QString());
    QCOMPARE(m_requests.last().defaultName, name);
}

void TestConfigCommands::cancelledSaveStillStoresRecords()
{
    const QString before = m_windows->form1().windowTitle();
    save(QString());
    const RegisterImage &image = m_windows->context().registerImage();
    // Even a cancelled save has already written all 1000 DALI registers into the register image.
    // Register 42999, just below the range, stays empty.
    for (int reg = 43000; reg <= 43999; ++reg)
        QVERIFY(image.holdsValue(reg));
    QCOMPARE(image.value(43990), 100);
    QVERIFY(!image.holdsValue(42999));
    // No file is written and the title keeps its old value.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_windows->form1().windowTitle(), before);
}

void TestConfigCommands::saveLoadSaveIsIdentical()
{
    const QString source = m_folder->filePath(QStringLiteral("zrodlo.kmx"));
    // The source is out of order and holds one LF-only line, 49999:65535. It comes back sorted and
    // with CRLF in the saved file, so the LF line was read.
    putFile(source, "40001:5\r\n49999:65535\n42001:3\r\n43011:1\r\n43012:20303\r\n43031:2\r\n43035:3\r\n");
    load(source);
    QCOMPARE(listedIds(), (QStringList{"X2", "4"}));

    const QString first = m_folder->filePath(QStringLiteral("a.kmx"));
    const QString second = m_folder->filePath(QStringLiteral("b.kmx"));
    save(first);
    load(first);
    save(second);
    // Loading the first save and saving again gives the same bytes, so save and load are inverse
    // to each other for this content.
    QCOMPARE(readFile(second), readFile(first));
    // The registers of the loaded file sit between the defaults in ascending order. DALI registers
    // missing from the source still appear, such as 43999:0.
    QVERIFY(readFile(first).startsWith("40001:5\r\n42001:3\r\n43000:1\r\n"));
    QVERIFY(readFile(first).endsWith("43999:0\r\n49999:65535\r\n"));
    QCOMPARE(listedIds(), (QStringList{"X2", "4"}));
    QVERIFY(m_messages.isEmpty());
}

void TestConfigCommands::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QList<int>>("held");

    QTest::newRow("only 43001:2") << QByteArray("43001:2\r\n") << QStringList{"1"} << QList<int>{43001};
    QTest::newRow("no DALI lines") << QByteArray("40001:5\r\n") << QStringList{} << QList<int>{40001};
    // "40001:" has no value, ":::" has no number, and ":7" has no register, so all three are
    // skipped. The last line has no line end and is still read.
    QTest::newRow("too few pieces skipped") << QByteArray("40001:\r\n43011:2\r\n:::\r\n:7\r\n43021:1")
                                            << QStringList{"2", "X3"} << QList<int>{43011, 43021};
    // A trailing ";", a space before the colon, a comment and a blank line each make a line
    // unusable, so nothing is listed or held.
    QTest::newRow("comments and junk") << QByteArray("# KALMO\r\n43001:1;\r\n\r\n43001 :1\r\n50000:1\r\n")
                                       << QStringList{} << QList<int>{};
}

void TestConfigCommands::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, listed);
    QFETCH(QList<int>, held);
    // What was there before the load goes: records, image and all.
    DaliRecordTable &records = m_windows->context().daliRecords();
    // This is the state that the load must wipe: record 50 active, register 42001 held, and record
    // 50 current.
    records.setStatus(50, DaliRecord::Active);
    m_windows->context().registerImage().set(42001, 1);
    records.setCurrentRecord(50);

    const QString path = m_folder->filePath(QStringLiteral("plik.kmx"));
    putFile(path, file);
    load(path);

    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests.first().kind, FileDialogRequest::Open);
    QCOMPARE(m_requests.first().title, QStringLiteral("Odczyt konfiguracji rejestrów ..."));
    QCOMPARE(m_requests.first().filter, QStringLiteral("Pliki konfiguracji urządzeń KALMO (*.kmx )"));
    QCOMPARE(m_requests.first().folder, QCoreApplication::applicationDirPath());

    QCOMPARE(listedIds(), listed);
    QList<int> heldNow;
    // Only registers 40000 to 49999 are scanned, in ascending order, to match the expected held
    // list.
    for (int reg = 40000; reg <= 49999; ++reg) {
        if (m_windows->context().registerImage().holdsValue(reg))
            heldNow << reg;
    }
    QCOMPARE(heldNow, held);
    // The table keeps its 100 records numbered 1 to 100 after the load. Only their contents are
    // replaced.
    for (int n = 1; n <= 100; ++n)
        QCOMPARE(records.record(n).id, n);
    QCOMPARE(records.CurrentRecord(), 50); // a load does not touch the selection
    QCOMPARE(m_windows->form1().windowTitle(), QDir::toNativeSeparators(path) + QStringLiteral(" - ") + ProgramTitle);
    QVERIFY(m_messages.isEmpty());
}

void TestConfigCommands::unreadableFileIsReported()
{
    m_windows->context().daliRecords().setStatus(7, DaliRecord::Active);
    // A folder named like a configuration file cannot be read as one, which gives the read-error
    // box.
    const QString folder = m_folder->filePath(QStringLiteral("katalog.kmx"));
    QDir().mkpath(folder);
    load(folder);

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, QStringLiteral("Błąd odczytu pliku konfiguracji!"));
    QCOMPARE(m_messages.first().title, QStringLiteral("Błąd ..."));
    QCOMPARE(m_messages.first().icon, MessageIcon::Error);
    // The load still ran its course: records cleared and reloaded, title named.
    QCOMPARE(listedIds(), QStringList());
    QCOMPARE(m_windows->form1().windowTitle(), QDir::toNativeSeparators(folder) + QStringLiteral(" - ") + ProgramTitle);
}

void TestConfigCommands::namesWithoutExtensionGetKmx()
{
    // The dialog is given a name with no extension. The request carries the default suffix "kmx",
    // and only obiekt.kmx exists afterwards.
    save(m_folder->filePath(QStringLiteral("obiekt")));
    QCOMPARE(m_requests.last().defaultSuffix, QStringLiteral("kmx"));
    const QString path = m_folder->filePath(QStringLiteral("obiekt.kmx"));
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("obiekt.kmx")});

    putFile(path, "43001:2\r\n");
    // Loading the name without an extension reads obiekt.kmx, and the title shows the .kmx path.
    load(m_folder->filePath(QStringLiteral("obiekt")));
    QCOMPARE(listedIds(), QStringList{"1"});
    QCOMPARE(m_windows->form1().windowTitle(), QDir::toNativeSeparators(path) + QStringLiteral(" - ") + ProgramTitle);
    QVERIFY(m_messages.isEmpty());
}

void TestConfigCommands::failedSaveIsReportedAndKeepsFile()
{
    const QString path = m_folder->filePath(QStringLiteral("obiekt.kmx"));
    putFile(path, "40001:5\r\n");
    const QString before = m_windows->form1().windowTitle();
    {
        // The braces hold the limit only during the save, so the checks that follow run without
        // it.
        FileSizeLimit limit(2048); // the 1000 DALI lines need about 8 KB
        save(path);
    }
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().icon, MessageIcon::Error);
    QVERIFY2(m_messages.first().text.startsWith(QDir::toNativeSeparators(path)), qPrintable(m_messages.first().text));
    QVERIFY2(m_messages.first().text.endsWith(QStringLiteral("plik większy, niż system pozwala zapisać")),
             qPrintable(m_messages.first().text));
    // The existing file keeps its old bytes, and no second file, partial or temporary, is left
    // beside it.
    QCOMPARE(readFile(path), QByteArray("40001:5\r\n"));
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("obiekt.kmx")});
    QCOMPARE(m_windows->form1().windowTitle(), before);
}

void TestConfigCommands::saveFailures_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason"); // the end of the box's text
    QTest::newRow("read-only folder") << "read-only" << "is not writable";
    QTest::newRow("full disk") << "full" << "brak miejsca na dysku";
    QTest::newRow("folder that is a file") << "file" << "Not a directory";
}

// The save fails, the box names the file and the system's reason, the file there
// before stays whole, nothing half-written is left, and the next save elsewhere
// works.
void TestConfigCommands::saveFailures()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    // Each row gets private mounts, so the tmpfs and the read-only switch affect only this test.
    PrivateMounts mounts;
    QString folder = m_folder->filePath(QStringLiteral("pendrive"));
    QByteArray before = "40001:5\r\n";
    // When "pendrive" is a regular file, pendrive/obiekt.kmx can never exist. Its expected content
    // is the "(missing)" that readFile returns.
    if (where == u"file") {
        putFile(folder, "nie katalog");
        before = "(missing)";
    } else {
        QVERIFY(QDir().mkpath(folder));
        // 8 KB: the file already there takes one page, the 1000 DALI lines need three.
        if (!mounts.mountTmpfs(folder, where == u"full" ? QStringLiteral("8k") : QStringLiteral("1m")))
            QSKIP(qPrintable(QStringLiteral("no private mount here: ") + mounts.error()));
        putFile(folder + QStringLiteral("/obiekt.kmx"), before);
        if (where == u"read-only")
            QVERIFY2(mounts.makeReadOnly(folder), qPrintable(mounts.error()));
    }
    const QString path = folder + QStringLiteral("/obiekt.kmx");
    // Hidden files are listed too, so a leftover hidden temporary file would change this list.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QString title = m_windows->form1().windowTitle();

    save(path);

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().icon, MessageIcon::Error);
    const QString prefix = QDir::toNativeSeparators(path) + QStringLiteral(": ");
    QVERIFY2(m_messages.first().text.startsWith(prefix) && m_messages.first().text.endsWith(reason),
             qPrintable(m_messages.first().text));
    QCOMPARE(readFile(path), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), entries);
    QCOMPARE(m_windows->form1().windowTitle(), title);

    const QString elsewhere = m_folder->filePath(QStringLiteral("obiekt.kmx"));
    // A save to a working folder afterwards succeeds and adds no message, so the failure left no
    // state behind.
    save(elsewhere);
    QCOMPARE(m_messages.size(), 1);
    // A fresh window saves exactly the 1000 DALI lines, one newline each.
    QCOMPARE(readFile(elsewhere).count('\n'), 1000);
    QCOMPARE(m_windows->form1().windowTitle(), QDir::toNativeSeparators(elsewhere) + QStringLiteral(" - ") + ProgramTitle);
}

// 100 MB of lines that are not configuration, one of them a megabyte long, and a
// real line at the end: the window keeps answering while it is read, memory
// stays far below the file's size, and the one real line is taken.
void TestConfigCommands::hugeJunkFileLoadsWithoutFreezing()
{
    const QString path = m_folder->filePath(QStringLiteral("smieci.kmx"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray block;
        // The block is about 1 MB of lines that mention "40001;5" with a semicolon, so none of
        // them is a configuration line. The run of x's, i%97 long, varies the line lengths.
        for (int i = 0; block.size() < 1024 * 1024; ++i)
            block += "wiersz " + QByteArray::number(i) + " = 40001;5 # " + QByteArray(i % 97, 'x') + "\r\n";
        for (int i = 0; i < 100; ++i) {
            QVERIFY(file.write(block) == block.size());
            if (i == 50)
                file.write(QByteArray(1024 * 1024, '7') + ":1\r\n"); // digits only, but no line of ours
        }
        // The only real line comes after all 100 blocks, and the expected listing {"1"} depends on
        // it.
        file.write("43001:2\r\n");
    }
    // Record 7 is active before the load and must be gone after it.
    m_windows->context().daliRecords().setStatus(7, DaliRecord::Active);

    // The window's pulse: the longest time between two ticks of a 10 ms timer.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer pulse;
    connect(&pulse, &QTimer::timeout, this, [&] {
        // restart() returns the time since the previous tick. A load that stops the event loop
        // would stretch one gap.
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // The peak check below runs only when this write to /proc/self/clear_refs succeeded. The VmHWM
    // read after the load is then compared with the VmRSS taken here.
    const bool peakReset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    clearRefs.close();
    const qint64 rssBefore = statusKb("VmRSS");
    QElapsedTimer elapsed;
    elapsed.start();
    pulse.start(10);
    sinceTick.start();

    load(path);

    pulse.stop();
    // This is the growth from resident memory before the load to the peak after it. The limit of
    // 32*1024 is about a third of the file's 100 MB.
    const qint64 peakGrowthKb = statusKb("VmHWM") - rssBefore;
    qInfo("100 MB of junk: loaded in %lld ms, longest gap %lld ms, peak memory +%lld KB", elapsed.elapsed(),
          longestGap, peakGrowthKb);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(listedIds(), QStringList{"1"});
    // No two ticks of the 10 ms timer may be 500 or more apart while the file is read.
    QVERIFY2(longestGap < 500, qPrintable(QString::number(longestGap)));
    if (peakReset)
        QVERIFY2(peakGrowthKb < 32 * 1024, qPrintable(QString::number(peakGrowthKb)));
}

// A file that ends in .kmx but holds something else altogether (a picture, an
// archive) is refused whole: the records and the image stay as they were.
void TestConfigCommands::binaryFileChangesNothing()
{
    m_windows->context().daliRecords().setStatus(7, DaliRecord::Active);
    m_windows->context().registerImage().set(40159, 1);
    // The register image is taken as file bytes before the load, so the comparison afterwards
    // covers every register at once.
    const QByteArray image = ConfigFile::writeImage(m_windows->context().registerImage());
    const QString title = m_windows->form1().windowTitle();
    QByteArray binary("\x89PNG\r\n\x1a\n");
    for (int i = 0; i < 40000; ++i)
        binary += char((i * 7919) >> 3);
    // Real lines follow the binary bytes, so the test also shows that valid lines in such a file
    // are not taken.
    binary += "\r\n43001:2\r\n40001:9\r\n";
    const QString path = m_folder->filePath(QStringLiteral("obraz.kmx"));
    putFile(path, binary);

    load(path);

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, QStringLiteral("Błąd odczytu pliku konfiguracji!"));
    QCOMPARE(m_messages.first().icon, MessageIcon::Error);
    // The box's details begin with the file's native path.
    QVERIFY2(m_messages.first().details.startsWith(QDir::toNativeSeparators(path)), qPrintable(m_messages.first().details));
    QCOMPARE(listedIds(), QStringList{"7"});
    // The image gives the same bytes as before the load, including register 40159 set above.
    QCOMPARE(ConfigFile::writeImage(m_windows->context().registerImage()), image);
    QCOMPARE(m_windows->form1().windowTitle(), title);
}

// The program's own application object, so escaped errors are handled as in the program.
KALMO_TEST_MAIN_APP(TestConfigCommands, KalmoApplication)

#include "tst_configcommands.moc"
