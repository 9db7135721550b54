// The command line "kalmo" as a script uses it: arguments that are refused
// before anything is sent, writes, uploads, reads and comparisons against
// kalmo-sim on a pseudo-terminal, the exit status of each outcome, and the
// progress on standard error as a bar on a terminal and as lines otherwise,
// and nothing else there unless asked for with --verbose.
#include "cli/cliprogress.h"
#include "kalmocli.h"
#include "kalmosimprocess.h"

// Qt
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
// POSIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// A configuration file as the program saves it: register:value, CR LF.
QByteArray kmx(const QList<std::pair<int, int>> &registers)
{
    // Each pair becomes one line in list order, and nothing is checked, so duplicates and
    // out-of-range registers reach the file as given. For {{40071, 5}} the result is
    // "40071:5\r\n".
    QByteArray bytes;
    for (const auto &[reg, value] : registers)
        bytes += QByteArray::number(reg) + ':' + QByteArray::number(value) + "\r\n";
    return bytes;
}

// Panel settings, a blind output and DALI record 1 (button 3 of bus 1 to
// converters 1 and 2, group 4 at 80 %).
QList<std::pair<int, int>> siteConfiguration()
{
    // Five settings (40071, 40101, 40131, 42001, 42002) and the ten words of record 1 at
    // 43000..43009. Upload counts the whole table from 43000 to 43999, so a full upload of this
    // list sends 5 + 1000 = 1005 registers and a --dali-only upload sends 1000.
    return {{40071, 5}, {40101, 13}, {40131, 12}, {42001, 1}, {42002, 1},
            {43000, 1}, {43001, 2}, {43002, 10300}, {43003, 0}, {43004, 3}, {43005, 2}, {43006, 4},
            {43007, 1}, {43008, 80}, {43009, 0}};
}

// Lines of a .kmx as a map, for comparing with the simulator's memory.
QMap<int, int> registersOf(const QByteArray &file)
{
    // Splitting on LF and trimming drops the CR of each CR LF line. A line that does not split
    // into exactly two parts, such as the empty one after the final line break, is skipped. A
    // later duplicate register overwrites an earlier one, and text that is not a number converts
    // to 0.
    QMap<int, int> values;
    for (const QByteArray &line : file.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(':');
        if (parts.size() == 2)
            values.insert(parts.at(0).toInt(), parts.at(1).toInt());
    }
    return values;
}

} // namespace

// Each slot runs the kalmo binary, through runKalmo or directly with QProcess, mostly against a
// kalmo-sim started for that slot or row. It then checks the exit status, standard output and
// standard error. Each _data slot supplies the rows for the slot of the same name without the
// suffix.
class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refusedArguments_data();
    void refusedArguments();
    void helpOfEveryCommand_data();
    void helpOfEveryCommand();
    void standardErrorHoldsOnlyProgressAndMessages_data();
    void standardErrorHoldsOnlyProgressAndMessages();
    void writeIsConfirmed();
    void silentDeviceAndMissingPort_data();
    void silentDeviceAndMissingPort();
    void uploadWritesSettingsAndRecordsThenVerifies();
    void uploadDaliOnlyLeavesSettingsAlone();
    void readSavesWhatTheDeviceHolds();
    void verifyListsDifferences();
    void progressBarOnTerminal_data();
    void progressBarOnTerminal();
    void progressBar_data();
    void progressBar();

private:
    // Writes a fixture into the shared temporary directory and returns its path. A later call with
    // the same name replaces the contents, so the data-driven slot rewrites its file for every
    // row.
    QString file(const QString &name, const QByteArray &contents)
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(contents);
        return path;
    }
    // Lives as long as the test object, so fixtures and outputs of every slot share one directory,
    // which is removed with it.
    QTemporaryDir m_dir;
};

void TestCli::refusedArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // PORT stands for the simulator's port: the device must hear nothing.
    const QString port = QStringLiteral("PORT");
    // An empty argument list is refused with exit BadInput like every other row here.
    QTest::newRow("no command") << QStringList{} << "Brak polecenia.";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "Nieznane polecenie \"frobnicate\"";
    QTest::newRow("unknown option") << QStringList{"write", "40100", "1", "--port", port, "--fast"}
                                    << "Nieznana opcja \"fast\"";
    QTest::newRow("register below range") << QStringList{"write", "40000", "1", "--port", port}
                                          << "Rejestr \"40000\" jest spoza zakresu 40001..49999.";
    // The values are 1 and 65536, so the second value, not a count, is what breaks the 0..65535
    // range.
    QTest::newRow("value above range") << QStringList{"write", "40100", "1", "65536", "--port", port}
                                       << "Wartość \"65536\" jest spoza zakresu 0..65535.";
    QTest::newRow("negative value") << QStringList{"write", "40100", "-1", "--port", port}
                                    << "Wartość \"-1\" jest spoza zakresu 0..65535.";
    // 49999 is the last accepted register, so a second value starting there would need register
    // 50000.
    QTest::newRow("past the last register") << QStringList{"write", "49999", "1", "2", "--port", port}
                                            << "Wartości wychodzą poza rejestr 49999.";
    QTest::newRow("no value") << QStringList{"write", "40100", "--port", port} << "Zła liczba argumentów.";
    QTest::newRow("no link") << QStringList{"write", "40100", "1"} << "Podaj albo --port ŚCIEŻKA, albo --module ADRES.";
    QTest::newRow("both links") << QStringList{"write", "40100", "1", "--port", port, "--module", "10.0.0.1"}
                                << "Podaj albo --port ŚCIEŻKA, albo --module ADRES.";
    // These rows never name PORT, yet the simulator is still started and the check that it heard
    // nothing still runs.
    QTest::newRow("module not an address") << QStringList{"read", "--module", "10.0.0", "-o", "x.kmx"}
                                           << "--module: \"10.0.0\" nie jest adresem IP.";
    QTest::newRow("baud over TCP") << QStringList{"read", "--module", "10.0.0.1", "--baud", "9600", "-o", "x.kmx"}
                                   << "--baud dotyczy tylko portu szeregowego";
    QTest::newRow("baud not a number") << QStringList{"write", "40100", "1", "--port", port, "--baud", "fast"}
                                       << "--baud: \"fast\" nie jest prędkością portu.";
    QTest::newRow("read without output") << QStringList{"read", "--port", port} << "Podaj plik wyniku: -o PLIK.kmx.";
    QTest::newRow("upload of a missing file") << QStringList{"upload", "/nonexistent/a.kmx", "--port", port}
                                              << "Nie ma pliku /nonexistent/a.kmx.";
    QTest::newRow("report to a text file") << QStringList{"report", "a.kmx", "-o", "a.txt"}
                                           << "Podaj plik raportu: -o RAPORT.pdf albo -o RAPORT.html.";
    // Three octets only, so the MAC is refused by its form.
    QTest::newRow("set-ip with a short MAC") << QStringList{"set-ip", "00:11:22", "10.0.0.2", "255.0.0.0", "10.0.0.1"}
                                             << "\"00:11:22\" nie jest adresem MAC";
    QTest::newRow("set-ip with a zero MAC")
        << QStringList{"set-ip", "00:00:00:00:00:00", "10.0.0.2", "255.0.0.0", "10.0.0.1"} << "nie należy do żadnego modułu";
    QTest::newRow("set-ip with a bad address")
        << QStringList{"set-ip", "00:1A:2B:3C:4D:5E", "10.0.0.300", "255.0.0.0", "10.0.0.1"}
        << "\"10.0.0.300\" nie jest prawidłowym adresem IP.";
    QTest::newRow("set-ip with a bad gateway")
        << QStringList{"set-ip", "00:1A:2B:3C:4D:5E", "10.0.0.2", "255.0.0.0", "brama"}
        << "\"brama\" nie jest prawidłowym adresem bramy.";
    QTest::newRow("discover with a stray argument") << QStringList{"discover", "now"} << "Zła liczba argumentów.";
    // The row relies on the host having no interface named nosuch0.
    QTest::newRow("discover through a missing interface") << QStringList{"discover", "--interface", "nosuch0"}
                                                          << "Nie ma interfejsu sieciowego \"nosuch0\".";
}

void TestCli::refusedArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    KalmoSimProcess sim;
    // A simulator is started for every row, even those without a port, so each row can inspect its
    // log afterwards.
    QVERIFY(sim.startSerial({QStringLiteral("--no-wire")}));
    // The anchored pattern replaces only arguments that are exactly PORT, leaving any text that
    // merely contains it.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^PORT$")), sim.port());

    const KalmoRun run = runKalmo(arguments);
    // BadInput with empty standard output: a refused command prints its message on standard error
    // only.
    QVERIFY2(run.exitCode == BadInput, qPrintable(run.describe()));
    QVERIFY2(run.err.contains(message), qPrintable(run.describe()));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.describe()));
    // Nothing reached the device.
    QVERIFY2(!sim.output().contains(QStringLiteral("RX")), qPrintable(sim.output()));
}

void TestCli::helpOfEveryCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("synopsis");
    QTest::newRow("general") << QStringList{"--help"} << "Użycie: kalmo POLECENIE [OPCJE]";
    // One row per command, each expecting that command's own synopsis at the very start of
    // standard output.
    for (const char *command : {"discover", "set-ip", "upload", "read", "verify", "write", "report"})
        QTest::newRow(command) << QStringList{QString::fromLatin1(command), "--help"}
                               << QStringLiteral("Użycie: kalmo %1").arg(QString::fromLatin1(command));
    // Register 1 is below 40001, yet --help still wins, so help is produced before the values are
    // checked.
    QTest::newRow("help before bad values") << QStringList{"write", "1", "--help"} << "Użycie: kalmo write";
}

void TestCli::helpOfEveryCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, synopsis);
    const KalmoRun run = runKalmo(arguments);
    // Help goes to standard output with exit Success and leaves standard error empty.
    QVERIFY2(run.exitCode == Success, qPrintable(run.describe()));
    QVERIFY2(run.out.startsWith(synopsis), qPrintable(run.describe()));
    QVERIFY(run.err.isEmpty());
    // Every help, the general one too, tells a script's author what each exit status means.
    const QString exitCodes = QStringLiteral("Kody wyjścia:\n"
                                             "  0  powodzenie\n"
                                             "  1  błąd pliku (nie można odczytać albo zapisać)\n"
                                             "  2  błędne argumenty (nic nie wysłano)\n"
                                             "  3  brak połączenia (brak portu, brak połączenia, żaden moduł nie odpowiedział)\n"
                                             "  4  brak potwierdzenia lub odpowiedzi urządzenia\n"
                                             "  5  urządzenie różni się od pliku\n");
    QVERIFY2(run.out.endsWith(exitCodes), qPrintable(run.out));
    // The verbose option is listed in every help text, the general one included.
    QVERIFY2(run.out.contains(QStringLiteral("  -v, --verbose ")), qPrintable(run.out));
}

void TestCli::standardErrorHoldsOnlyProgressAndMessages_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("err");
    // @PORT is the simulator's port, @FILE a configuration it may hold, @OUT a
    // file to write; "@help COMMAND" stands for that command's whole help.
    using namespace ErrLines;
    const QStringList none;
    const QStringList loaded{"--load", "@FILE"};
    // The expected standard error is a list of regular-expression blocks built with the ErrLines
    // helpers. This one stands for the plain reading progress lines.
    const QString reading = repeated(QStringLiteral("Odczyt: \\d+/\\d+"));
    const QString same = matching(QStringLiteral("Urządzenie ma to samo co plik \\(rejestrów: \\d+\\)\\."));
    // Zero or more log lines of the form kalmo.<category>: text, each ending in LF, so it also
    // matches nothing at all.
    const QString linkLog = QStringLiteral("(?:kalmo\\.[a-z.]+: [^\\n]*\\n)*");

    // An empty list: a successful write leaves standard error empty.
    QTest::newRow("write") << none << QStringList{"write", "40100", "1", "--port", "@PORT"} << int(Success) << QStringList{};
    QTest::newRow("write, register out of range") << none << QStringList{"write", "40000", "1", "--port", "@PORT"}
                                                  << int(BadInput)
                                                  << QStringList{line("Rejestr \"40000\" jest spoza zakresu 40001..49999.")};
    QTest::newRow("upload") << none << QStringList{"upload", "@FILE", "--port", "@PORT", "--verify"} << int(Success)
                            << QStringList{repeated(QStringLiteral("Ustawienia: \\d+/\\d+")),
                                           repeated(QStringLiteral("Rekordy DALI: \\d+/20")), reading, same};
    // An option belonging to another command yields the message, an empty line and then the whole
    // help of the command given.
    QTest::newRow("upload, option of another command") << none << QStringList{"upload", "@FILE", "--port", "@PORT", "--json"}
                                                       << int(BadInput)
                                                       << QStringList{line("Nieznana opcja \"json\"."), line(QString()), "@help upload"};
    QTest::newRow("upload of the DALI table") << none << QStringList{"upload", "@FILE", "--port", "@PORT", "--dali-only"}
                                              << int(Success) << QStringList{repeated(QStringLiteral("Rekordy DALI: \\d+/20"))};
    QTest::newRow("read") << loaded << QStringList{"read", "--port", "@PORT", "-o", "@OUT"} << int(Success)
                          << QStringList{reading};
    QTest::newRow("read, option of another command") << none << QStringList{"read", "--port", "@PORT", "-o", "@OUT", "--wait", "500"}
                                                     << int(BadInput)
                                                     << QStringList{line("Nieznana opcja \"wait\"."), line(QString()), "@help read"};
    QTest::newRow("verify") << loaded << QStringList{"verify", "@FILE", "--port", "@PORT"} << int(Success)
                            << QStringList{reading, same};
    QTest::newRow("verify without a file") << none << QStringList{"verify", "--port", "@PORT"} << int(BadInput)
                                           << QStringList{line("Zła liczba argumentów."), line(QString()), "@help verify"};
    // Reports need no device, and @OUT.pdf becomes the output path with .pdf appended.
    QTest::newRow("report as PDF") << none << QStringList{"report", "@FILE", "-o", "@OUT.pdf"} << int(Success) << QStringList{};
    QTest::newRow("report as HTML") << none << QStringList{"report", "@FILE", "-o", "@OUT.html"} << int(Success) << QStringList{};
    QTest::newRow("report without output") << none << QStringList{"report", "@FILE"} << int(BadInput)
                                           << QStringList{line("Podaj plik raportu: -o RAPORT.pdf albo -o RAPORT.html.")};
    // A 5 ms wait is below the accepted 100..60000 range.
    QTest::newRow("discover, wait too short") << none << QStringList{"discover", "--wait", "5"} << int(BadInput)
                                              << QStringList{line("--wait: podaj liczbę milisekund 100..60000.")};
    QTest::newRow("set-ip, three addresses") << none << QStringList{"set-ip", "00:1A:2B:3C:4D:5E", "10.0.0.2", "255.0.0.0"}
                                             << int(BadInput)
                                             << QStringList{line("Zła liczba argumentów."), line(QString()), "@help set-ip"};
    // A bare @help stands for the general help.
    QTest::newRow("unknown command") << none << QStringList{"upgrade"} << int(BadInput)
                                     << QStringList{line("Nieznane polecenie \"upgrade\"."), line(QString()), "@help"};
    QTest::newRow("no port") << none << QStringList{"write", "40100", "1", "--port", "/dev/kalmo-nosuch"} << int(NoLink)
                             << QStringList{line("Port /dev/kalmo-nosuch nie istnieje.")};
    // The 40 ms timeout keeps the wait short. Two messages follow: the missing confirmation and
    // the hint that no data at all arrived.
    QTest::newRow("silent device") << QStringList{"--silent"}
                                   << QStringList{"write", "40100", "1", "--port", "@PORT", "--timeout", "40"}
                                   << int(NoConfirmation)
                                   << QStringList{line("Brak potwierdzenia danych z modułu !"),
                                                  line("Nie odebrano żadnych danych: sprawdź kabel, port i zasilanie urządzenia.")};
    // Asked for: the link's log joins the messages, whichever side of the command -v is on.
    const QStringList opened{linkLog, matching(QStringLiteral("kalmo\\.link\\.serial: opened @PORT at 115200 Bd")), linkLog};
    // The link opens at 115200 Bd although no --baud is given. --verbose after the command and -v
    // before it give the same standard error.
    QTest::newRow("write --verbose") << none << QStringList{"write", "40100", "1", "--port", "@PORT", "--verbose"}
                                     << int(Success) << opened;
    QTest::newRow("-v write") << none << QStringList{"-v", "write", "40100", "1", "--port", "@PORT"} << int(Success) << opened;
    // With -v the reading progress interleaves with log lines, so one block accepts both kinds in
    // any order.
    QTest::newRow("verify -v") << loaded << QStringList{"verify", "@FILE", "--port", "@PORT", "-v"} << int(Success)
                               << QStringList{linkLog, matching(QStringLiteral("kalmo\\.link\\.serial: opened @PORT at 115200 Bd")),
                                              QStringLiteral("(?:(?:kalmo\\.[a-z.]+: [^\\n]*|Odczyt: \\d+/\\d+)\\n)+"), same,
                                              linkLog};
}

void TestCli::standardErrorHoldsOnlyProgressAndMessages()
{
    QFETCH(QStringList, simOptions);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, err);
    // Rewritten for every row, the configuration serves both as upload input and as what --load
    // puts into the simulator.
    const QString config = file(QStringLiteral("quiet.kmx"), kmx(siteConfiguration()));
    const QString out = m_dir.filePath(QStringLiteral("quiet-out"));
    // Among simulator options only the argument after --load is a placeholder, and it must be the
    // whole argument.
    simOptions.replaceInStrings(QRegularExpression(QStringLiteral("^@FILE$")), config);
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial(QStringList{QStringLiteral("--no-wire")} + simOptions));
    const QList<std::pair<QString, QString>> placeholders{{QStringLiteral("@PORT"), sim.port()},
                                                          {QStringLiteral("@FILE"), config},
                                                          {QStringLiteral("@OUT"), out}};
    // A placeholder is replaced when it is the whole argument or is followed by a dot. @OUT.pdf
    // becomes the output path followed by .pdf, while text such as @PORTS stays as it is.
    for (QString &argument : arguments) {
        for (const auto &[placeholder, text] : placeholders) {
            if (argument == placeholder || argument.startsWith(placeholder + u'.'))
                argument.replace(0, placeholder.size(), text);
        }
    }
    for (QString &block : err) {
        if (block.startsWith(QStringLiteral("@help"))) {
            // For "@help read" this runs kalmo read --help. A bare "@help" leaves an empty command
            // list and gets the general help. The text is escaped so the block matches it
            // literally.
            const KalmoRun help = runKalmo(block.split(u' ').mid(1) + QStringList{QStringLiteral("--help")});
            block = QRegularExpression::escape(help.out);
            continue;
        }
        // Substituted paths are escaped because the blocks are regular expressions and paths may
        // hold dots.
        for (const auto &[placeholder, text] : placeholders)
            block.replace(placeholder, QRegularExpression::escape(text));
    }

    const KalmoRun run = runKalmo(arguments);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.describe()));
    // On failure the message shows the run followed by the expected blocks joined with newlines.
    QVERIFY2(ErrLines::match(run.err, err), qPrintable(run.describe() + QStringLiteral("--- expected:\n") + err.join(u'\n')));
}

void TestCli::writeIsConfirmed()
{
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial({}));
    // A single value, so the message names one register.
    const KalmoRun one = runKalmo({"write", "40160", "1", "--port", sim.port()});
    QVERIFY2(one.exitCode == Success, qPrintable(one.describe()));
    QCOMPARE(one.out, QStringLiteral("Zapisano rejestr 40160.\n"));
    // Three values fill 40100..40102 in order, and 65535 is the top of the accepted range. The
    // explicit --baud is the same rate the link uses when none is given.
    const KalmoRun three = runKalmo({"write", "40100", "7", "8", "65535", "--port", sim.port(), "--baud", "115200"});
    QVERIFY2(three.exitCode == Success, qPrintable(three.describe()));
    QCOMPARE(three.out, QStringLiteral("Zapisano rejestry 40100..40102.\n"));

    // The simulator's memory is read back in the .kmx format and compared register by register.
    const QMap<int, int> memory = registersOf(sim.memory());
    QCOMPARE(memory.value(40160), 1);
    QCOMPARE(memory.value(40100), 7);
    QCOMPARE(memory.value(40101), 8);
    QCOMPARE(memory.value(40102), 65535);
    // A single register goes out as a confirmed run too: function 16.
    QVERIFY2(sim.output().contains(QStringLiteral("01 10 00 9F 00 01")), qPrintable(sim.output()));
}

void TestCli::silentDeviceAndMissingPort_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<bool>("realPort");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("silent device") << QStringList{"--silent"} << true << int(NoConfirmation)
                                   << "Brak potwierdzenia danych z modułu !";
    // Only "CRC" needs to appear in the message for a corrupted reply.
    QTest::newRow("bad CRC") << QStringList{"--bad-crc"} << true << int(NoConfirmation) << "CRC";
    // The simulator still starts, but kalmo is pointed at a path that does not exist.
    QTest::newRow("missing port") << QStringList{} << false << int(NoLink) << "Port /dev/kalmo-nosuch nie istnieje.";
}

void TestCli::silentDeviceAndMissingPort()
{
    QFETCH(QStringList, simOptions);
    QFETCH(bool, realPort);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial(simOptions));
    const QString port = realPort ? sim.port() : QStringLiteral("/dev/kalmo-nosuch");
    // Two values and a 60 ms timeout let the failing rows end quickly.
    const KalmoRun run = runKalmo({"write", "40100", "1", "2", "--port", port, "--timeout", "60"});
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.describe()));
    QVERIFY2(run.err.contains(message), qPrintable(run.describe()));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.describe()));
}

void TestCli::uploadWritesSettingsAndRecordsThenVerifies()
{
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial({}));
    // 40158 is added to the site configuration to check that upload skips it and names it on
    // standard error.
    const QString config = file(QStringLiteral("site.kmx"), kmx(siteConfiguration() + QList<std::pair<int, int>>{{40158, 21134}}));
    const KalmoRun run = runKalmo({"upload", config, "--port", sim.port(), "--verify"});
    QVERIFY2(run.exitCode == Success, qPrintable(run.describe()));
    // 1005 is the five settings plus the 1000 registers of the DALI table, with 40158 not counted.
    QVERIFY2(run.out.startsWith(QStringLiteral("Wysłano rejestrów: 1005.\n")), qPrintable(run.describe()));
    // Progress on a pipe: plain lines, no bar redrawn in place.
    QVERIFY2(run.err.contains(QStringLiteral("Rekordy DALI: 20/20\n")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Ustawienia: 1/")), qPrintable(run.err));
    QVERIFY(!run.err.contains(u'\r'));
    QVERIFY2(run.err.contains(QStringLiteral("Urządzenie ma to samo co plik")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Rejestr 40158 (ponowne uruchomienie) pominięto")), qPrintable(run.err));

    const QMap<int, int> memory = registersOf(sim.memory());
    for (const auto &[reg, value] : siteConfiguration())
        QCOMPARE(memory.value(reg, -1), value);
    // Skipped on upload, 40158 never reaches the simulator's memory.
    QVERIFY(!memory.contains(40158));
    QCOMPARE(memory.value(43999, -1), 0); // the whole table, empty records too
}

void TestCli::uploadDaliOnlyLeavesSettingsAlone()
{
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial({QStringLiteral("--no-wire")}));
    const QString config = file(QStringLiteral("dali.kmx"), kmx(siteConfiguration()));
    // --dali-only writes the table alone: word 43008 arrives while the settings 40071 and 42001
    // stay absent.
    const KalmoRun run = runKalmo({"upload", config, "--port", sim.port(), "--dali-only"});
    QVERIFY2(run.exitCode == Success, qPrintable(run.describe()));
    const QMap<int, int> memory = registersOf(sim.memory());
    QCOMPARE(memory.value(43008, -1), 80);
    QVERIFY(!memory.contains(40071));
    QVERIFY(!memory.contains(42001));

    // A file without records: --dali-only refuses, a full upload keeps the device's table.
    const QString panelOnly = file(QStringLiteral("panel.kmx"), kmx({{40071, 3}}));
    // A file without records is refused for --dali-only. The full upload after it relies on the
    // table the first upload left in this same simulator.
    const KalmoRun refused = runKalmo({"upload", panelOnly, "--port", sim.port(), "--dali-only"});
    QVERIFY2(refused.exitCode == BadInput, qPrintable(refused.describe()));
    const KalmoRun settings = runKalmo({"upload", panelOnly, "--port", sim.port()});
    QVERIFY2(settings.exitCode == Success, qPrintable(settings.describe()));
    QVERIFY2(settings.err.contains(QStringLiteral("tablica w urządzeniu bez zmian")), qPrintable(settings.err));
    const QMap<int, int> after = registersOf(sim.memory());
    QCOMPARE(after.value(40071), 3);
    // 43008 still holds 80 from the first upload, so the table was not rewritten.
    QCOMPARE(after.value(43008), 80);

    // The device stops confirming halfway through the table: exit 4.
    KalmoSimProcess stopping;
    // Judging by the checks below, this simulator confirms five requests and then stops answering.
    QVERIFY(stopping.startSerial({QStringLiteral("--no-wire"), QStringLiteral("--stop-after"), QStringLiteral("5")}));
    const KalmoRun stopped = runKalmo({"upload", config, "--port", stopping.port(), "--dali-only", "--timeout", "50"});
    QVERIFY2(stopped.exitCode == NoConfirmation, qPrintable(stopped.describe()));
    // Progress has 20 steps of five records, each record ten registers from 43000. Five steps land
    // records 1 ... 25. The sixth, records 26 ... 30 at 43000 + 250 = 43250 through 43299, fails,
    // so the progress shows 6/20 but never 7/20.
    QVERIFY2(stopped.err.contains(QStringLiteral("Rekordy DALI: 6/20\n")), qPrintable(stopped.err));
    QVERIFY(!stopped.err.contains(QStringLiteral("Rekordy DALI: 7/20")));
    QVERIFY2(stopped.err.contains(QStringLiteral("rekordy 26 ... 30 (rejestry 43250 ... 43299)")), qPrintable(stopped.err));
    QVERIFY2(stopped.err.contains(QStringLiteral("Rekordy 1 ... 25 są w urządzeniu.")), qPrintable(stopped.err));
}

void TestCli::readSavesWhatTheDeviceHolds()
{
    const QString config = file(QStringLiteral("held.kmx"), kmx(siteConfiguration()));
    KalmoSimProcess sim;
    // The profiles panel,dali leave out the relay's outputs, so the device holds only part of the
    // loaded file.
    QVERIFY(sim.startSerial({QStringLiteral("--no-wire"), QStringLiteral("--profile"), QStringLiteral("panel,dali"),
                             QStringLiteral("--load"), config}));
    const QString out = m_dir.filePath(QStringLiteral("read.kmx"));
    const KalmoRun run = runKalmo({"read", "--port", sim.port(), "-o", out});
    QVERIFY2(run.exitCode == Success, qPrintable(run.describe()));
    QVERIFY2(run.out.contains(QStringLiteral("zapisano w ") + out), qPrintable(run.describe()));
    // The relay's blind outputs are not in these profiles: refused, named, reading went on.
    QVERIFY2(run.err.contains(QStringLiteral("Urządzenie nie ma rejestrów 42001..42010.")), qPrintable(run.err));
    QFile saved(out);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QMap<int, int> values = registersOf(saved.readAll());
    QCOMPARE(values.value(40071), 5);
    QCOMPARE(values.value(43006), 4);
    QCOMPARE(values.value(43008), 80);
    // 42001 is absent from the saved file because the device refused that range.
    QVERIFY(!values.contains(42001));

    // No reply at all: exit 4 and no file.
    KalmoSimProcess silent;
    QVERIFY(silent.startSerial({QStringLiteral("--silent")}));
    const QString none = m_dir.filePath(QStringLiteral("none.kmx"));
    // A read that gets no reply exits NoConfirmation and leaves no output file behind.
    const KalmoRun failed = runKalmo({"read", "--port", silent.port(), "-o", none, "--timeout", "40"});
    QVERIFY2(failed.exitCode == NoConfirmation, qPrintable(failed.describe()));
    QVERIFY(!QFile::exists(none));
}

void TestCli::verifyListsDifferences()
{
    const QString config = file(QStringLiteral("verify.kmx"), kmx(siteConfiguration()));
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial({QStringLiteral("--no-wire"), QStringLiteral("--load"), config}));
    // With the device matching the file, the exit is Success and standard output stays empty.
    const KalmoRun same = runKalmo({"verify", config, "--port", sim.port()});
    QVERIFY2(same.exitCode == Success, qPrintable(same.describe()));
    QVERIFY(same.out.isEmpty());

    // command sends a line to the simulator and expects the given reply. Both changes are made
    // after the first verify.
    QVERIFY(sim.command(QStringLiteral("set 43008 60"), QStringLiteral("set 43008 = 60")));
    QVERIFY(sim.command(QStringLiteral("set 40071 9"), QStringLiteral("set 40071 = 9")));
    const KalmoRun differ = runKalmo({"verify", config, "--port", sim.port()});
    QVERIFY2(differ.exitCode == Differences, qPrintable(differ.describe()));
    // Each difference is one tab-separated line: register, its description, the file's value, then
    // the device's value.
    const QStringList lines = differ.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // Lines come in register order, 40071 before 43008, although 43008 was changed first.
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("40071\tPanel: czułość sensora [1]\t5\t9")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("43008\tRekord DALI 1, słowo 8 (wartość)\t80\t60")), qPrintable(lines.at(1)));
}

void TestCli::progressBarOnTerminal_data()
{
    QTest::addColumn<bool>("verbose");
    QTest::newRow("bar") << false;
    // The log's lines between the steps: a bar redrawn in place would be torn.
    QTest::newRow("lines with --verbose") << true;
}

void TestCli::progressBarOnTerminal()
{
    QFETCH(bool, verbose);
    // Standard error on a pseudo-terminal, as in an installer's shell.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    // Non-blocking, so drain's read returns as soon as the buffer is empty instead of waiting for
    // more output.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    const QString config = file(QStringLiteral("bar.kmx"), kmx(siteConfiguration()));
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial({QStringLiteral("--no-wire")}));
    QProcess process;
    // Only standard error goes to the terminal. Standard output stays a pipe and is read after the
    // process ends.
    process.setStandardErrorFile(terminal);
    QStringList arguments{"upload", config, "--port", sim.port(), "--dali-only"};
    if (verbose)
        arguments << QStringLiteral("--verbose");
    // Started through QProcess rather than runKalmo, so that standard error can be the terminal's
    // path.
    process.start(QStringLiteral(KALMO_CLI_PATH), arguments);
    QByteArray screen;
    // Appends whatever the master side holds. Calling it while waiting keeps the terminal buffer
    // from filling and stalling the child's writes.
    const auto drain = [&] {
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(master, chunk, sizeof chunk)) > 0)
            screen.append(chunk, n);
    };
    // Polls until the process exits or 30 s pass. The drain after the loop collects output written
    // just before exit.
    QVERIFY(QTest::qWaitFor([&] { drain(); return process.state() == QProcess::NotRunning; }, 30000));
    drain();
    ::close(master);
    QCOMPARE(process.exitCode(), int(Success));
    const QString text = QString::fromUtf8(screen);
    if (verbose) {
        // With --verbose there is no bar: the plain progress line reaches 20/20 and the serial log
        // shows through.
        QVERIFY2(!text.contains(QStringLiteral("Rekordy DALI [")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Rekordy DALI: 20/20")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("kalmo.link.serial: opened ")), qPrintable(text));
    } else {
        // Without --verbose the bar is redrawn after each carriage return, and neither plain
        // progress lines nor log lines appear.
        QVERIFY2(text.contains(QStringLiteral("\rRekordy DALI [###")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\rRekordy DALI [##############################] 20/20")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Rekordy DALI: 1/20")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("kalmo.")), qPrintable(text));
    }
    // The results stay on standard output.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("Wysłano rejestrów: 1000.\n"));
}

void TestCli::progressBar_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    // With a width of 10, done out of total sets the number of # characters, so 10 of 20 gives 5.
    // The count is padded to the width of the total, so 0 of 20 prints as " 0" after the
    // separating space.
    QTest::newRow("start") << 0 << 20 << "Odczyt [..........]  0/20";
    QTest::newRow("half") << 10 << 20 << "Odczyt [#####.....] 10/20";
    QTest::newRow("end") << 20 << 20 << "Odczyt [##########] 20/20";
    // A count above the total fills the bar but still prints the true 25/20.
    QTest::newRow("past the end") << 25 << 20 << "Odczyt [##########] 25/20";
    // A total of zero gives an empty bar and an unpadded 0/0.
    QTest::newRow("nothing to do") << 0 << 0 << "Odczyt [..........] 0/0";
}

void TestCli::progressBar()
{
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(QString, text);
    // barText takes the label, the two counts and the bar's width in characters.
    QCOMPARE(CliProgress::barText(QStringLiteral("Odczyt"), done, total, 10), text);
}

// Runs without a GUI. The .moc include supplies the meta-object code for the slots declared in
// this file.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
