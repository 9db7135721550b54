// Whole sites from the command line against simulated modules in a namespace
// lab: a 20-module site brought to its folder (new addresses, a swap, files that
// differ, modules already right), faults each reported as its state while the
// others are done, --only-failed once the faults are gone, and mistakes in the
// folder named where they are with nothing sent.
#include "kalmocli.h"
#include "kalmosimprocess.h"
#include "netnslab.h"
#include "simlanmemory.h"

// Qt
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Register key of the restart command that only module 1's file holds. Every test expects it taken
// out before sending, so the simulator's memory must never hold it.
constexpr int Restart = 40158;

// The number is written as two zero-padded decimal digits: mac(7) gives 02:00:00:00:00:07 and
// mac(20) gives 02:00:00:00:00:20. Any n from 0 to 99 keeps the six-group form.
QString mac(int n)
{
    return QStringLiteral("02:00:00:00:00:%1").arg(n, 2, 10, QChar(u'0'));
}

// Only the last group varies. Folder addresses are 20 + n, so address(21) is module 1's wanted
// address, 10.77.0.21.
QString address(int host)
{
    return QStringLiteral("10.77.0.%1").arg(host);
}

// A module's file: a few panel settings, a blind output and a DALI record, all
// depending on n; the first file also holds the restart command.
QMap<int, quint16> fileRegisters(int n)
{
    // Five fixed registers plus ten words make 15 for any n other than 1, which is the count the
    // plan reports as "differs (15)". For n = 9 they are 40071 = 9, 40100 = 109, 40101 = 7, 40104
    // = 9 % 3 + 1 = 1 and 42003 = 2.
    QMap<int, quint16> registers{{40071, quint16(n)}, {40100, quint16(100 + n)}, {40101, 7}, {40104, quint16(n % 3 + 1)},
                                 {42003, 2}};
    // Words 43000..43009 hold n * 10 + word, for example 90..99 for module 9. Each module's values
    // are its own, so a module holding another module's file would not match.
    for (int word = 0; word < 10; ++word)
        registers.insert(43000 + word, quint16(n * 10 + word));
    // Module 1's file holds one more register, 16 in all, and that register must never be sent.
    if (n == 1)
        registers.insert(Restart, 21134);
    return registers;
}

// QMap iterates in ascending key order, so the text is always sorted by register. For example
// {40071: 1} becomes "40071:1\r\n". The serial test searches the simulator's memory for lines in
// this same format.
QByteArray kmx(const QMap<int, quint16> &registers)
{
    QByteArray text;
    for (auto it = registers.constBegin(); it != registers.constEnd(); ++it)
        text += QByteArray::number(it.key()) + ':' + QByteArray::number(it.value()) + "\r\n";
    return text;
}

// True only when the file opens and the whole array is written. An empty array counts as written
// because 0 == 0. The QFile closes when it goes out of scope.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// How one simulated module is set up for a test. The folder's wish and the simulator's start are
// kept apart so each case can be built from them.
struct LabModule
{
    // Selects the MAC, the "M<n>" description and the m<n>.kmx file.
    int n = 0;
    int simHost = 0;      // where the simulator starts it
    int siteHost = 0;     // where the folder wants it
    bool preloaded = false; // starts with its file's registers
    // Appended after a single space, so an empty value leaves a trailing space.
    QString extra;        // more simulator words
};

QString simLine(const LabModule &module, const QString &folder)
{
    QString line = QStringLiteral("mac=%1 ip=%2 desc=\"M%3\"").arg(mac(module.n), address(module.simHost)).arg(module.n);
    if (module.preloaded)
        line += QStringLiteral(" load=%1").arg(QDir(folder).filePath(QStringLiteral("m%1.kmx").arg(module.n)));
    return line + u' ' + module.extra;
}

// Builds one [[module]] TOML table with a fixed mask and gateway. The closing blank line keeps
// consecutive tables apart. withFile = false drops the file key, and every caller here keeps the
// default.
QString manifestEntry(int n, int host, bool withFile = true)
{
    QString entry = QStringLiteral("[[module]]\nmac = \"%1\"\nip = \"%2\"\nmask = \"255.255.255.0\"\ngateway = \"10.77.0.1\"\n"
                                   "description = \"M%3\"\n")
                        .arg(mac(n), address(host))
                        .arg(n);
    if (withFile)
        entry += QStringLiteral("file = \"m%1.kmx\"\n").arg(n);
    return entry + u'\n';
}

// Replays the simulator's saves from where each module started: no two modules
// may ever answer at one address. Returns the first clash, empty when none.
QString firstClash(const QString &simOutput, QHash<QString, QString> addresses)
{
    // MultilineOption lets ^ match at every line start. Group 1 is the MAC and group 2 is the new
    // address up to the next space.
    static const QRegularExpression saved(QStringLiteral("^lan: module (\\S+) saved ip=(\\S+) "), QRegularExpression::MultilineOption);
    for (auto it = saved.globalMatch(simOutput); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        addresses.insert(match.captured(1), match.captured(2));
        // Rebuilt for every save, so only the current addresses are compared and no earlier state
        // carries over.
        QHash<QString, QString> holders;
        for (auto a = addresses.constBegin(); a != addresses.constEnd(); ++a) {
            if (holders.contains(a.value()))
                return QStringLiteral("%1 and %2 at %3").arg(holders.value(a.value()), a.key(), a.value());
            holders.insert(a.value(), a.key());
        }
    }
    return QString();
}

// The module lines of a run's standard output (tab-separated, not indented).
QMap<QString, QStringList> rows(const QString &out)
{
    QMap<QString, QStringList> result;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        // Indented lines are the difference lines under a module, and "git:" is the commit header.
        // Neither is a module row.
        if (line.startsWith(u'\t') || line.startsWith(QStringLiteral("git:")))
            continue;
        const QStringList fields = line.split(u'\t');
        result.insert(fields.first(), fields);
    }
    return result;
}

// Keyed by "mac", falling back to "port" when "mac" is absent. A line that is not a JSON object
// becomes an empty object under an empty key.
QMap<QString, QJsonObject> jsonRows(const QString &out)
{
    QMap<QString, QJsonObject> result;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        result.insert(object.value(QStringLiteral("mac")).toString(object.value(QStringLiteral("port")).toString()), object);
    }
    return result;
}

} // namespace

// Each slot builds its own temporary folder and lab, so the slots share no state.
class TestSite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void twentyModulesReachTheirFolder();
    void faultsAreReportedAndOnlyFailedFinishes();
    void deviceOnASerialPort();
    void manifestMistakesSendNothing_data();
    void manifestMistakesSendNothing();
};

void TestSite::twentyModulesReachTheirFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("biuro"));
    QVERIFY(QDir().mkpath(folder));
    // 1..6 get new addresses, 7 and 8 swap theirs, 9..14 differ only in registers,
    // 15..20 are right already.
    QList<LabModule> modules;
    for (int n = 1; n <= 20; ++n) {
        // By default the simulator and the folder agree on 20 + n. Modules 15..20 start preloaded
        // and so are right already. Modules 9..14 start at the right address without their file,
        // so their registers differ.
        LabModule module{n, 20 + n, 20 + n, n >= 15, QString()};
        // Modules 1..6 start at 101..106 and must move to 21..26.
        if (n <= 6)
            module.simHost = 100 + n;
        modules << module;
    }
    // Index 6 is module 7 and index 7 is module 8. Each starts at the other's wanted address, so
    // either move done first without care would put two modules at one address.
    modules[6].simHost = 28;
    modules[7].simHost = 27;

    QString manifest = QStringLiteral("[site]\nname = \"Biuro, parter\"\n\n");
    QString simModules;
    for (const LabModule &module : std::as_const(modules)) {
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("m%1.kmx").arg(module.n)), kmx(fileRegisters(module.n))));
        manifest += manifestEntry(module.n, module.siteHost);
        simModules += simLine(module, folder) + u'\n';
    }
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("site.toml")), manifest.toUtf8()));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("modules.txt")), simModules.toUtf8()));

    NetnsLab lab(1);
    QVERIFY2(lab.isUp(), qPrintable(lab.error()));
    const QString ns = lab.moduleNamespace(1);
    // The namespace must carry every address any module answers at: 21..40 where the folder wants
    // modules and 101..106 where modules 1..6 start.
    for (int host = 21; host <= 40; ++host)
        QVERIFY(lab.addAddress(ns, address(host)));
    for (int host = 101; host <= 106; ++host)
        QVERIFY(lab.addAddress(ns, address(host)));
    QProcess *sim = lab.start(ns, QStringLiteral(KALMO_SIM_PATH),
                              {QStringLiteral("lan"), QStringLiteral("--modules-file"), dir.filePath(QStringLiteral("modules.txt"))});
    // The CLI may only search once the simulator has printed that it is ready.
    QVERIFY(lab.waitForOutput(sim, QStringLiteral("lan: ready")));

    const KalmoRun plan = runKalmo({"site", "plan", folder, "--wait", "1000"});
    QVERIFY2(plan.exitCode == Differences, qPrintable(plan.describe()));
    const QMap<QString, QStringList> planned = rows(plan.out);
    // The swapped module 7 counts as an address change, not a conflict. Module 9 shows all 15
    // registers of its file as different.
    QCOMPARE(planned.size(), 20);
    QCOMPARE(planned.value(mac(1)).value(2), QStringLiteral("address"));
    QCOMPARE(planned.value(mac(7)).value(2), QStringLiteral("address"));
    QCOMPARE(planned.value(mac(9)).value(2), QStringLiteral("differs (15)"));
    QCOMPARE(planned.value(mac(20)).value(2), QStringLiteral("ok"));
    // The differences under their module: register, meaning, file, device.
    QVERIFY2(plan.out.contains(QStringLiteral("\t40071\t")), qPrintable(plan.out));

    // Where each MAC started, so the later replay of saves sees the real first addresses.
    QHash<QString, QString> startedAt;
    for (const LabModule &module : std::as_const(modules))
        startedAt.insert(mac(module.n), address(module.simHost));
    const KalmoRun apply = runKalmo({"site", "apply", folder, "--wait", "1000", "--json"});
    QVERIFY2(apply.exitCode == Success, qPrintable(apply.describe()));
    const QMap<QString, QJsonObject> applied = jsonRows(apply.out);
    QCOMPARE(applied.size(), 20);
    for (const QJsonObject &row : applied)
        QCOMPARE(row.value(QStringLiteral("result")).toString(), QStringLiteral("ok"));
    // Modules already right get nothing written.
    QVERIFY(applied.value(mac(20)).value(QStringLiteral("sent")).toArray().isEmpty());
    QVERIFY(!applied.value(mac(9)).value(QStringLiteral("sent")).toArray().isEmpty());
    // No two modules ever answered at one address during the apply, including while modules 7 and
    // 8 swapped.
    QCOMPARE(firstClash(lab.output(sim), startedAt), QString());

    const QMap<QString, QMap<int, quint16>> memory = simMemory(lab, sim);
    for (const LabModule &module : std::as_const(modules)) {
        // Every register in these files is non-zero, so a register missing from memory, which
        // value() returns as 0, shows up as a mismatch.
        QMap<int, quint16> wanted = fileRegisters(module.n);
        wanted.remove(Restart);
        QMap<int, quint16> held;
        // Only the file's registers are compared, so other words in the module's memory do not
        // matter.
        for (int reg : wanted.keys())
            held.insert(reg, memory.value(mac(module.n)).value(reg));
        QCOMPARE(held, wanted);
    }
    // The restart command of the first file never went out.
    QVERIFY(!memory.value(mac(1)).contains(Restart));

    // One plan and one apply have run so far, so a count of one means the plan wrote no report.
    const QStringList reports = QDir(QDir(folder).filePath(QStringLiteral("reports"))).entryList({QStringLiteral("*.json")});
    QCOMPARE(reports.size(), 1);

    const KalmoRun again = runKalmo({"site", "plan", folder, "--wait", "1000", "--json"});
    // With nothing left to change, plan exits with Success rather than Differences.
    QVERIFY2(again.exitCode == Success, qPrintable(again.describe()));
    const QMap<QString, QJsonObject> checked = jsonRows(again.out);
    QCOMPARE(checked.size(), 20);
    for (const LabModule &module : std::as_const(modules)) {
        const QJsonObject row = checked.value(mac(module.n));
        QCOMPARE(row.value(QStringLiteral("state")).toString(), QStringLiteral("ok"));
        QCOMPARE(row.value(QStringLiteral("ip")).toString(), address(module.siteHost));
    }
}

void TestSite::faultsAreReportedAndOnlyFailedFinishes()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("dom"));
    QVERIFY(QDir().mkpath(folder));
    // 1 is silent on Modbus TCP, 2 is nowhere, 3 is not in the folder and holds
    // the address 4 must have, 5 and 6 are plain work.
    QString manifest = QStringLiteral("[site]\nname = \"Dom\"\n\n");
    // Module 3 has no file and no entry. The others are wanted at 20 + n: 21, 22, 24, 25 and 26.
    for (int n : {1, 2, 4, 5, 6}) {
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("m%1.kmx").arg(n)), kmx(fileRegisters(n))));
        manifest += manifestEntry(n, 20 + n);
    }
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("site.toml")), manifest.toUtf8()));
    // The folder is a git work tree: the runs name its commit.
    const auto git = [&](const QStringList &arguments) {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral("git"), QStringList{"-c", "user.name=Instalator", "-c", "user.email=instalator@example.invalid"}
                                                 + arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    git({"init", "-q"});
    git({"add", "."});
    git({"commit", "-q", "-m", "Dom"});
    // rev-parse prints the full 40-character hash of the commit.
    const QString commit = git({"rev-parse", "HEAD"});
    QCOMPARE(commit.size(), 40);

    NetnsLab lab(2);
    QVERIFY2(lab.isUp(), qPrintable(lab.error()));
    const QString ns = lab.moduleNamespace(1);
    // Namespace 1 carries the wanted addresses of 1, 4, 5 and 6, the start addresses 34..36 of
    // 4..6, and .50 where module 3 is moved later.
    for (int host : {21, 24, 25, 26, 31, 34, 35, 36, 50})
        QVERIFY(lab.addAddress(ns, address(host)));
    // No simulator answers at .22 in namespace 2 until the late start, so module 2 is missing.
    QVERIFY(lab.addAddress(lab.moduleNamespace(2), address(22)));
    // Module 1 sits at its wanted address but is silent on TCP. The stranger 3 holds .24, which is
    // 4's wanted address. Modules 4..6 start at 34..36.
    QProcess *sim = lab.start(ns, QStringLiteral(KALMO_SIM_PATH),
                              {QStringLiteral("lan"),
                               QStringLiteral("--module"), QStringLiteral("mac=%1 ip=%2 desc=M1 tcp=silent").arg(mac(1), address(21)),
                               QStringLiteral("--module"), QStringLiteral("mac=%1 ip=%2 desc=Obcy").arg(mac(3), address(24)),
                               QStringLiteral("--module"), QStringLiteral("mac=%1 ip=%2 desc=M4").arg(mac(4), address(34)),
                               QStringLiteral("--module"), QStringLiteral("mac=%1 ip=%2 desc=M5").arg(mac(5), address(35)),
                               QStringLiteral("--module"), QStringLiteral("mac=%1 ip=%2 desc=M6").arg(mac(6), address(36))});
    QVERIFY(lab.waitForOutput(sim, QStringLiteral("lan: ready")));

    // A shorter wait and timeout keep the runs short when unreachable and missing modules run out
    // their time.
    const QStringList fast{"--wait", "700", "--timeout", "200"};
    const KalmoRun plan = runKalmo(QStringList{"site", "plan", folder, "--json"} + fast);
    // Any fault in the site makes plan exit with NoLink.
    QVERIFY2(plan.exitCode == NoLink, qPrintable(plan.describe()));
    const QMap<QString, QJsonObject> planned = jsonRows(plan.out);
    const QMap<QString, QString> expected{{mac(1), "unreachable"}, {mac(2), "missing"}, {mac(3), "unknown"},
                                          {mac(4), "conflict"},    {mac(5), "address"}, {mac(6), "address"}};
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(planned.value(it.key()).value(QStringLiteral("state")).toString(), it.value());

    // Without --json the output is tab-separated rows, read with rows().
    const KalmoRun apply = runKalmo(QStringList{"site", "apply", folder} + fast);
    QVERIFY2(apply.exitCode == NoLink, qPrintable(apply.describe()));
    const QMap<QString, QStringList> applied = rows(apply.out);
    QCOMPARE(applied.value(mac(1)).value(2), QStringLiteral("unreachable"));
    QCOMPARE(applied.value(mac(2)).value(2), QStringLiteral("missing"));
    QCOMPARE(applied.value(mac(3)).value(2), QStringLiteral("unknown"));
    QCOMPARE(applied.value(mac(4)).value(2), QStringLiteral("conflict"));
    // Field 4 of the conflict row names the module holding the address, here mac(3).
    QVERIFY2(applied.value(mac(4)).value(4).contains(mac(3)), qPrintable(apply.out));
    QCOMPARE(applied.value(mac(5)).value(2), QStringLiteral("ok"));
    QCOMPARE(applied.value(mac(6)).value(2), QStringLiteral("ok"));
    // Module 6 was moved from .36 to its wanted .26.
    QCOMPARE(applied.value(mac(6)).value(1), address(26));
    // The stranger was left alone.
    QVERIFY(!lab.output(sim).contains(QStringLiteral("module %1 saved").arg(mac(3))));
    // The first line is "git: " followed by the first 12 characters of the commit hash.
    QVERIFY2(apply.out.startsWith(QStringLiteral("git: ") + commit.left(12) + u'\n'), qPrintable(apply.out));
    const QDir reports(QDir(folder).filePath(QStringLiteral("reports")));
    // Reads the last .json in name order. A file that does not open gives an empty object, so the
    // comparison fails instead of reading stale data.
    const auto lastReport = [&] {
        QFile file(reports.filePath(reports.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name).last()));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    };
    QCOMPARE(lastReport().value(QStringLiteral("git")).toObject(),
             (QJsonObject{{QStringLiteral("commit"), commit}, {QStringLiteral("uncommittedChanges"), false}}));
    // A file in the folder not committed: the next run says so (its reports do not count).
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("notatki.txt")), "Szafa w piwnicy\n"));

    // The faults go: the cabling of 1 is fixed, 2 is switched on, 3 is moved away.
    QVERIFY(sim->write(QStringLiteral("tcp %1 none\n").arg(mac(1)).toUtf8()) > 0);
    QVERIFY(lab.waitForOutput(sim, QStringLiteral("%1 tcp=none").arg(mac(1))));
    // A second simulator in namespace 2 brings module 2 up at .22.
    QProcess *late = lab.start(lab.moduleNamespace(2), QStringLiteral(KALMO_SIM_PATH),
                               {QStringLiteral("lan"), QStringLiteral("--module"),
                                QStringLiteral("mac=%1 ip=%2 desc=M2").arg(mac(2), address(22))});
    QVERIFY(lab.waitForOutput(late, QStringLiteral("lan: ready")));
    // Moving the stranger to .50 frees .24 for module 4.
    const KalmoRun moved = runKalmo({"set-ip", mac(3), address(50), "255.255.255.0", "10.77.0.1", "--wait", "700"});
    QVERIFY2(moved.exitCode == Success, qPrintable(moved.describe()));

    // Remembers where the output stood, so the next check only looks at saves made by the redo.
    const qsizetype before = lab.output(sim).size();
    const KalmoRun redo = runKalmo(QStringList{"site", "apply", folder, "--only-failed", "--json"} + fast);
    QVERIFY2(redo.exitCode == Success, qPrintable(redo.describe()));
    const QMap<QString, QJsonObject> redone = jsonRows(redo.out);
    // Exactly the modules that were not ok, and the stranger listed beside them.
    QCOMPARE(QStringList(redone.keys()), (QStringList{mac(1), mac(2), mac(3), mac(4)}));
    // Module 3 is listed but not in the folder, so no result is checked for it.
    for (int n : {1, 2, 4})
        QCOMPARE(redone.value(mac(n)).value(QStringLiteral("result")).toString(), QStringLiteral("ok"));
    QVERIFY(!lab.output(sim).mid(before).contains(QStringLiteral("module %1 saved").arg(mac(5))));
    // notatki.txt is not committed, so this run's report marks uncommitted changes.
    QCOMPARE(lastReport().value(QStringLiteral("git")).toObject().value(QStringLiteral("uncommittedChanges")).toBool(), true);

    const KalmoRun done = runKalmo(QStringList{"site", "plan", folder} + fast);
    QVERIFY2(done.exitCode == Success, qPrintable(done.describe()));
    // The stranger stays "unknown", yet the plan still exits with Success.
    QCOMPARE(rows(done.out).value(mac(3)).value(2), QStringLiteral("unknown"));
}

void TestSite::deviceOnASerialPort()
{
    // The simulator runs on a serial port, so the manifest names a port instead of a MAC and
    // address.
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial({}));
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("rozdzielnia.kmx")), kmx(fileRegisters(1))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("site.toml")),
                      QStringLiteral("[[module]]\nport = \"%1\"\nfile = \"rozdzielnia.kmx\"\n").arg(sim.port()).toUtf8()));

    const KalmoRun plan = runKalmo({"site", "plan", dir.path()});
    QVERIFY2(plan.exitCode == Differences, qPrintable(plan.describe()));
    // The file holds 16 registers, but the plan counts 15, so the restart register is not among
    // the differences.
    QCOMPARE(rows(plan.out).value(sim.port()).value(2), QStringLiteral("differs (15)"));

    const KalmoRun apply = runKalmo({"site", "apply", dir.path(), "--json"});
    QVERIFY2(apply.exitCode == Success, qPrintable(apply.describe()));
    QCOMPARE(jsonRows(apply.out).value(sim.port()).value(QStringLiteral("result")).toString(), QStringLiteral("ok"));
    QMap<int, quint16> wanted = fileRegisters(1);
    wanted.remove(Restart);
    const QByteArray memory = sim.memory();
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it)
        QVERIFY2(memory.contains(QByteArray::number(it.key()) + ':' + QByteArray::number(it.value()) + "\r\n"), memory.constData());
    // No memory line starts with the restart key.
    QVERIFY(!memory.contains("40158:"));

    const KalmoRun again = runKalmo({"site", "plan", dir.path()});
    QVERIFY2(again.exitCode == Success, qPrintable(again.describe()));
}

void TestSite::manifestMistakesSendNothing_data()
{
    QTest::addColumn<QString>("toml");
    QTest::addColumn<QString>("message");

    // The file a.kmx exists because the test writes it. Every row built on `good` starts with
    // these four lines.
    const QString good = QStringLiteral("[[module]]\nmac = \"00:1A:2B:3C:4D:01\"\nip = \"10.77.0.21\"\nfile = \"a.kmx\"\n");
    QTest::newRow("not TOML") << QStringLiteral("[site]\nname = \"Biuro\n") << QStringLiteral("site.toml:2: błąd składni TOML");
    QTest::newRow("bad MAC") << QStringLiteral("[[module]]\nmac = \"00:1A:2B:3C:4D\"\nip = \"10.77.0.21\"\n")
                             << QStringLiteral("site.toml:2: mac: \"00:1A:2B:3C:4D\" nie jest adresem MAC");
    QTest::newRow("bad address") << QStringLiteral("[[module]]\nmac = \"00:1A:2B:3C:4D:01\"\nip = \"10.77.0.321\"\n")
                                 << QStringLiteral("site.toml:3: ip: \"10.77.0.321\" nie jest adresem IP");
    QTest::newRow("bad mask") << QStringLiteral("[[module]]\nmac = \"00:1A:2B:3C:4D:01\"\nip = \"10.77.0.21\"\nmask = \"255.255\"\n")
                              << QStringLiteral("site.toml:4: mask: \"255.255\" nie jest maską");
    QTest::newRow("bad gateway") << QStringLiteral("[[module]]\nmac = \"00:1A:2B:3C:4D:01\"\nip = \"10.77.0.21\"\ngateway = \"brama\"\n")
                                 << QStringLiteral("site.toml:4: gateway: \"brama\" nie jest adresem bramy");
    QTest::newRow("same MAC twice")
        << good + QStringLiteral("\n[[module]]\nmac = \"00:1a:2b:3c:4d:01\"\nip = \"10.77.0.22\"\n")
        << QStringLiteral("site.toml:7: mac: adres MAC 00:1A:2B:3C:4D:01 jest już w wierszu 2");
    QTest::newRow("same IP twice")
        << good + QStringLiteral("\n[[module]]\nmac = \"00:1A:2B:3C:4D:02\"\nip = \"10.77.0.21\"\n")
        << QStringLiteral("site.toml:8: ip: adres 10.77.0.21 jest już w wierszu 3");
    QTest::newRow("missing file")
        << QStringLiteral("[[module]]\nmac = \"00:1A:2B:3C:4D:01\"\nip = \"10.77.0.21\"\nfile = \"brak.kmx\"\n")
        << QStringLiteral("site.toml:4: file: nie ma pliku brak.kmx");
    QTest::newRow("unreadable file")
        << QStringLiteral("[[module]]\nmac = \"00:1A:2B:3C:4D:01\"\nip = \"10.77.0.21\"\nfile = \"zly.kmx\"\n")
        << QStringLiteral("site.toml:4: file: plik zly.kmx jest nieczytelny");
    QTest::newRow("unknown field") << good + QStringLiteral("adres = \"10.77.0.21\"\n")
                                   << QStringLiteral("site.toml:5: adres: nieznane pole");
    QTest::newRow("neither MAC nor port") << QStringLiteral("[[module]]\nip = \"10.77.0.21\"\n")
                                          << QStringLiteral("site.toml:1: mac: podaj albo mac");
}

void TestSite::manifestMistakesSendNothing()
{
    QFETCH(QString, toml);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("site.toml")), toml.toUtf8()));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.kmx")), "40071:1\r\n"));
    // The length is given explicitly so the two NUL bytes after the valid line are kept. Without
    // it the array would stop at the first NUL.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("zly.kmx")), QByteArray("40071:1\r\n\0\0", 11)));
    // An isolated lab: a search that did go out would fail loudly there.
    NetnsLab lab(0, NetnsLab::Isolated);
    QVERIFY2(lab.isUp(), qPrintable(lab.error()));
    // Both actions must stop on the folder with BadInput before any search: the message and "nic
    // nie wysłano" on stderr, no "Wyszukiwanie", and nothing on stdout.
    for (const char *action : {"plan", "apply"}) {
        const KalmoRun run = runKalmo({"site", action, dir.path()});
        QVERIFY2(run.exitCode == BadInput, qPrintable(run.describe()));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("nic nie wysłano")), qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("Wyszukiwanie")));
        QVERIFY(run.out.isEmpty());
    }
    // No reports folder means neither run wrote a report.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("reports"))).exists());
}

// The tests open no windows, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestSite)
#include "tst_site.moc"
