// The command line's LAN commands in a namespace lab with simulated modules:
// discover as lines and as JSON, set-ip followed by the search that shows it,
// an upload over Modbus TCP, the exit status when nothing answers, and standard
// error with progress and messages only unless --verbose asks for the log.
#include "kalmocli.h"
#include "netnslab.h"

// Qt
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These are passed to the simulator as two --module arguments. The two MACs differ only in their
// last byte, and initTestCase adds both IP addresses to the module namespace.
const QString Salon = QStringLiteral("mac=00:1A:2B:3C:4D:5E ip=10.77.0.11 kind=QUOR3 version=3-12-245-b desc=Salon");
const QString Garaz = QStringLiteral("mac=00:1A:2B:3C:4D:60 ip=10.77.0.12 kind=QUORB version=2-0-14 desc=Garaz");

} // namespace

class TestCliLan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void discoverLinesAndJson();
    void setIpShowsTheNewAddress();
    void setIpOfAnUnknownModuleSendsNothing();
    void uploadOverModbusTcp();
    void standardErrorHoldsOnlyProgressAndMessages_data();
    void standardErrorHoldsOnlyProgressAndMessages();
    void isolatedNetworkFindsNothing();

private:
    // QtTest runs slots in declaration order, and isolatedNetworkFindsNothing, declared last,
    // resets this lab. Every test that needs the simulated modules must therefore be declared
    // before it. The reset in cleanupTestCase then acts on an empty pointer.
    std::unique_ptr<NetnsLab> m_lab;
    // This is the simulator process returned by m_lab->start(). The tests read its output through
    // m_lab and write commands to its standard input, and it is used only while m_lab is alive.
    QProcess *m_modules = nullptr;
    // This is the simulator's --memory-dir. uploadOverModbusTcp writes tcp.kmx here and reads the
    // module's memory dump from here.
    QTemporaryDir m_dir;
};

void TestCliLan::initTestCase()
{
    // The lab has one module namespace, taken below as moduleNamespace(1). If it fails to come up,
    // the lab's error text is shown.
    m_lab = std::make_unique<NetnsLab>(1);
    QVERIFY2(m_lab->isUp(), qPrintable(m_lab->error()));
    const QString ns = m_lab->moduleNamespace(1);
    QVERIFY(m_lab->addAddress(ns, QStringLiteral("10.77.0.11")));
    QVERIFY(m_lab->addAddress(ns, QStringLiteral("10.77.0.12")));
    // The simulator runs in lan mode inside the module namespace, answering for both modules from
    // the two addresses added above.
    m_modules = m_lab->start(ns, QStringLiteral(KALMO_SIM_PATH),
                             {QStringLiteral("lan"), QStringLiteral("--memory-dir"), m_dir.path(), QStringLiteral("--module"),
                              Salon, QStringLiteral("--module"), Garaz});
    // No discovery is sent before the simulator reports that it is ready, so a slow start cannot
    // look like a silent module.
    QVERIFY(m_lab->waitForOutput(m_modules, QStringLiteral("lan: ready")));
}

void TestCliLan::cleanupTestCase()
{
    m_lab.reset();
}

void TestCliLan::discoverLinesAndJson()
{
    const KalmoRun lines = runKalmo({"discover", "--wait", "700"});
    QVERIFY2(lines.exitCode == Success, qPrintable(lines.describe()));
    // Each found module is one tab-separated line on standard output. The count and progress
    // message go to standard error.
    QStringList rows = lines.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 2);
    // The order of answers is not fixed. After sorting, the checks below take row 0 as Salon's and
    // row 1 as Garaz's.
    rows.sort();
    const QStringList salon = rows.at(0).split(u'\t');
    // Fields 1 to 6 are compared: MAC, IP, mask, gateway, version and Modbus status. Field 8 is
    // the description, and fields 0 and 7 are not checked.
    QCOMPARE(salon.mid(1, 6), (QStringList{"00:1A:2B:3C:4D:5E", "10.77.0.11", "255.255.255.0", "10.77.0.1", "3-12-245-b", "Brak połączenia"}));
    QCOMPARE(salon.value(8), QStringLiteral("Salon"));
    const QStringList garaz = rows.at(1).split(u'\t');
    QCOMPARE(garaz.value(5), QStringLiteral("2-0-14"));
    QCOMPARE(garaz.value(8), QStringLiteral("Garaz"));
    QVERIFY2(lines.err.contains(QStringLiteral("Znaleziono modułów: 2.")), qPrintable(lines.err));

    // Restricting the search to the loopback interface reaches no module, so the exit code is
    // NoLink and nothing is printed.
    const KalmoRun json = runKalmo({"discover", "--json", "--wait", "700", "--interface", "lo"});
    // Nothing answers through loopback.
    QVERIFY2(json.exitCode == NoLink, qPrintable(json.describe()));
    QVERIFY(json.out.isEmpty());

    const KalmoRun all = runKalmo({"discover", "--json", "--wait", "700"});
    QVERIFY2(all.exitCode == Success, qPrintable(all.describe()));
    QMap<QString, QJsonObject> byMac;
    // With --json, each line is one JSON object. Keying them by MAC makes the order irrelevant,
    // and the size check of 2 also proves the two MACs differ.
    for (const QString &line : all.out.split(u'\n', Qt::SkipEmptyParts)) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
        QVERIFY2(document.isObject(), qPrintable(line));
        byMac.insert(document.object().value(QStringLiteral("mac")).toString(), document.object());
    }
    QCOMPARE(byMac.size(), 2);
    const QJsonObject first = byMac.value(QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(first.value(QStringLiteral("ip")).toString(), QStringLiteral("10.77.0.11"));
    QCOMPARE(first.value(QStringLiteral("description")).toString(), QStringLiteral("Salon"));
    QCOMPARE(first.value(QStringLiteral("modbusStatus")).toString(), QStringLiteral("Brak połączenia"));
    QCOMPARE(first.value(QStringLiteral("addressConflict")).toBool(), false);
}

void TestCliLan::setIpShowsTheNewAddress()
{
    // The MAC is given in lower case, and the answer prints it in upper case. Mask, gateway and
    // description are all changed in one call.
    const KalmoRun run = runKalmo({"set-ip", "00:1a:2b:3c:4d:60", "10.77.0.22", "255.255.0.0", "10.77.0.1",
                                   "--description", "Garaz nowy", "--wait", "700"});
    QVERIFY2(run.exitCode == Success, qPrintable(run.describe()));
    const QStringList fields = run.out.trimmed().split(u'\t');
    QCOMPARE(fields.mid(1, 4), (QStringList{"00:1A:2B:3C:4D:60", "10.77.0.22", "255.255.0.0", "10.77.0.1"}));
    QCOMPARE(fields.value(8), QStringLiteral("Garaz nowy"));
    // The simulator's own output must show the new address, so the change is seen on the module's
    // side too, not only in the search that follows.
    QVERIFY2(m_lab->output(m_modules).contains(QStringLiteral("10.77.0.22")), qPrintable(m_lab->output(m_modules)));

    // Without --description the module keeps its own.
    const KalmoRun back = runKalmo({"set-ip", "00:1A:2B:3C:4D:60", "10.77.0.12", "255.255.255.0", "0.0.0.0", "--wait", "700"});
    QVERIFY2(back.exitCode == Success, qPrintable(back.describe()));
    QCOMPARE(back.out.trimmed().split(u'\t').value(8), QStringLiteral("Garaz nowy"));
}

void TestCliLan::setIpOfAnUnknownModuleSendsNothing()
{
    // Only the simulator output that appears after this point is searched for SAVE, so saves from
    // earlier tests do not count.
    const qsizetype before = m_lab->output(m_modules).size();
    const KalmoRun run = runKalmo({"set-ip", "00:1A:2B:3C:4D:99", "10.77.0.30", "255.255.255.0", "10.77.0.1", "--wait", "500"});
    QVERIFY2(run.exitCode == NoLink, qPrintable(run.describe()));
    QVERIFY2(run.err.contains(QStringLiteral("Moduł 00:1A:2B:3C:4D:99 nie odpowiedział: nic nie wysłano.")), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!m_lab->output(m_modules).mid(before).contains(QStringLiteral("SAVE")));
}

void TestCliLan::uploadOverModbusTcp()
{
    const QString config = m_dir.filePath(QStringLiteral("tcp.kmx"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file uses register:value lines with CRLF endings, the format the configuration loader
    // reads.
    file.write("40071:4\r\n42003:2\r\n43000:1\r\n43001:2\r\n43002:400\r\n43005:1\r\n43007:1\r\n43008:55\r\n");
    file.close();
    // With --module given an IP address, the upload goes over Modbus TCP to Salon, and --verify is
    // requested as well.
    const KalmoRun run = runKalmo({"upload", config, "--module", "10.77.0.11", "--verify"});
    QVERIFY2(run.exitCode == Success, qPrintable(run.describe()));
    QCOMPARE(run.out, QStringLiteral("Wysłano rejestrów: 1002.\n"));

    const QString done = QStringLiteral("lan: dump end");
    const qsizetype before = m_lab->output(m_modules).count(done);
    // "dump" on the simulator's standard input makes it write its memory file. The test counts
    // "lan: dump end" markers instead of looking for one, because earlier dumps already printed
    // it.
    m_modules->write("dump\n");
    QVERIFY(QTest::qWaitFor([&] { return m_lab->output(m_modules).count(done) > before; }, 5000));
    // The memory file is named after Salon's MAC without colons, the module reached at 10.77.0.11.
    QFile memory(QDir(m_dir.path()).filePath(QStringLiteral("001A2B3C4D5E.kmx")));
    QVERIFY(memory.open(QIODevice::ReadOnly));
    const QByteArray held = memory.readAll();
    QVERIFY2(held.contains("40071:4\r\n") && held.contains("42003:2\r\n") && held.contains("43008:55\r\n"), held.constData());

    const KalmoRun refused = runKalmo({"write", "40100", "1", "--module", "10.77.0.99"});
    QVERIFY2(refused.exitCode == NoLink, qPrintable(refused.describe()));
    QVERIFY2(refused.err.contains(QStringLiteral("Brak połączenia Modbus TCP z modułem 10.77.0.99:503.")), qPrintable(refused.err));
}

void TestCliLan::standardErrorHoldsOnlyProgressAndMessages_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("err");
    using namespace ErrLines;
    // This pattern stands for any number of log lines of the form "kalmo.<category>: text". The
    // --verbose row places it between the expected messages, so log lines may appear anywhere but
    // only in that shape.
    const QString log = QStringLiteral("(?:kalmo\\.[a-z.]+: [^\\n]*\\n)*");
    // The plain run lists only the two progress and result messages and no log pattern.
    QTest::newRow("discover") << QStringList{"discover", "--wait", "500"} << int(Success)
                              << QStringList{line("Wyszukiwanie modułów ..."), line("Znaleziono modułów: 2.")};
    QTest::newRow("discover --verbose")
        << QStringList{"discover", "--wait", "500", "--verbose"} << int(Success)
        << QStringList{log, line("Wyszukiwanie modułów ..."), log,
                       matching(QStringLiteral("kalmo\\.lan: broadcast \\d+ bytes to port \\d+")), log,
                       line("Znaleziono modułów: 2."), log};
    // The module's own address again: the save goes out and changes nothing.
    QTest::newRow("set-ip") << QStringList{"set-ip", "00:1A:2B:3C:4D:5E", "10.77.0.11", "255.255.255.0", "10.77.0.1",
                                           "--wait", "500"}
                            << int(Success)
                            << QStringList{line("Wyszukiwanie modułu 00:1A:2B:3C:4D:5E ..."),
                                           line("Wysłano nowe ustawienia do 00:1A:2B:3C:4D:5E; wyszukiwanie ...")};
    // This MAC differs from the unknown one used in setIpOfAnUnknownModuleSendsNothing, and the
    // shorter wait keeps the failing run brief.
    QTest::newRow("set-ip of an unknown module")
        << QStringList{"set-ip", "00:1A:2B:3C:4D:98", "10.77.0.31", "255.255.255.0", "10.77.0.1", "--wait", "300"}
        << int(NoLink)
        << QStringList{line("Wyszukiwanie modułu 00:1A:2B:3C:4D:98 ..."),
                       line("Moduł 00:1A:2B:3C:4D:98 nie odpowiedział: nic nie wysłano.")};
}

void TestCliLan::standardErrorHoldsOnlyProgressAndMessages()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, err);
    const KalmoRun run = runKalmo(arguments);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.describe()));
    // On failure, the message shows the run's description followed by the expected patterns, one
    // per line.
    QVERIFY2(ErrLines::match(run.err, err), qPrintable(run.describe() + QStringLiteral("--- expected:\n") + err.join(u'\n')));
}

void TestCliLan::isolatedNetworkFindsNothing()
{
    // The simulator lab is torn down before the isolated lab is built. This is why the slot is
    // declared last.
    m_lab.reset();
    // The isolated lab has no module namespaces, and the search is expected to fail at sending
    // rather than just find nothing.
    NetnsLab isolated(0, NetnsLab::Isolated);
    QVERIFY2(isolated.isUp(), qPrintable(isolated.error()));
    const KalmoRun run = runKalmo({"discover", "--wait", "300"});
    QVERIFY2(run.exitCode == NoLink, qPrintable(run.describe()));
    QVERIFY2(run.err.contains(QStringLiteral("Nie udało się wysłać polecenia w sieci LAN")), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCliLan)
#include "tst_clilan.moc"
