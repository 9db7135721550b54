// The bash completion of kalmo as bash runs it: the script the build writes is
// sourced in a plain bash, the words of a command line are completed, and the
// answers are compared. Serial ports come from a /dev of the test's own (a
// tmpfs in a mount namespace of the bash), so the answer does not depend on
// the machine's ports.
#include "cli/clicommandtable.h"

// Qt
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifndef KALMO_BASH_COMPLETION
#error "KALMO_BASH_COMPLETION must name the generated completion script"
#endif

namespace {

// A /dev with three kinds of serial ports, a pseudo-terminal and what bash needs.
const char *const FakeDev = R"sh(
mount -t tmpfs kalmo-test /dev || exit 90
mknod -m 666 /dev/null c 1 3 && ln -s /proc/self/fd /dev/fd || exit 91
mkdir -p /dev/pts /dev/serial/by-id
touch /dev/ttyS0 /dev/ttyS1 /dev/ttyUSB0 /dev/ttyACM0 /dev/tty0 /dev/pts/3 /dev/sda
touch /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0
)sh";

// Builds the completion environment the way bash would: it sources the script given as $1, then
// shifts so that only the command-line words are left. It fills COMP_WORDS with those words and
// points COMP_CWORD at the last one. COMP_LINE joins the words with spaces, and COMP_POINT sits at
// its end. For {"kalmo","upload",""}, $# is 3, so COMP_CWORD is 2 and COMP_LINE is "kalmo upload
// ". Exits 92 and 93 tell a failed source apart from a missing or different registration of
// _kalmo.
const char *const Complete = R"sh(
source "$1" || exit 92
shift
[[ $(complete -p kalmo) == "complete -F _kalmo kalmo" ]] || exit 93
COMP_WORDS=("$@")
COMP_CWORD=$(( $# - 1 ))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
_kalmo
printf '%s\n' "${COMPREPLY[@]}"
)sh";

} // namespace

// Each data row gives the command-line words and the sorted replies expected from the generated
// script's _kalmo function.
class TestCliCompletion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void completes_data();
    void completes();
    void everyCommandsOptions_data();
    void everyCommandsOptions();

private:
    // The sorted answers for the words; the last word is the one being completed.
    QStringList complete(const QStringList &words);
    // This is the working directory of bash in complete(). initTestCase fills it, and the
    // file-completion rows expect exactly its four files and one folder.
    QTemporaryDir m_dir;
};

void TestCliCompletion::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The mix is deliberate: an upper-case extension, a text file and a backup with .kmx inside
    // its name. The "configuration files" row expects salon.kmx, KUCHNIA.KMX and the folder, but
    // not notatki.txt or salon.kmx.bak. The "report's file" row expects all five entries.
    for (const char *name : {"salon.kmx", "KUCHNIA.KMX", "notatki.txt", "salon.kmx.bak"}) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        // Opening for writing creates an empty file, and the QFile closes it at the end of each
        // iteration.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("obiekt")));
}

QStringList TestCliCompletion::complete(const QStringList &words)
{
    QProcess bash;
    bash.setWorkingDirectory(m_dir.path());
    const QString script = QString::fromUtf8(FakeDev) + QString::fromUtf8(Complete);
    // The mount namespace with private propagation keeps FakeDev's tmpfs over /dev inside this
    // bash. The word "bash" after the script becomes $0, the completion script becomes $1, and the
    // words follow as $2 onwards. --norc and --noprofile keep the user's own completions out.
    bash.start(QStringLiteral("unshare"), QStringList{"--mount", "--propagation", "private", "bash", "--norc", "--noprofile",
                                                      "-c", script, "bash", QStringLiteral(KALMO_BASH_COMPLETION)}
                                              + words);
    // A timeout or a non-zero exit returns a single entry holding the exit code and standard
    // error. The QCOMPARE in the test then shows why bash failed instead of a bare mismatch. Exit
    // codes 90 to 93 mark the step of the scripts that stopped.
    if (!bash.waitForFinished(10000) || bash.exitCode() != 0)
        return {QStringLiteral("(bash failed: exit %1, %2)")
                    .arg(bash.exitCode())
                    .arg(QString::fromUtf8(bash.readAllStandardError()))};
    // With an empty COMPREPLY, printf still prints its format once, giving a lone newline.
    // Skipping empty parts turns that into the empty list the last two rows expect.
    QStringList answers = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Bash returns replies in its own order, and every answers column is sorted.
    answers.sort();
    return answers;
}

void TestCliCompletion::completes_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("answers"); // sorted
    QTest::newRow("command") << QStringList{"kalmo", "up"} << QStringList{"upload"};
    QTest::newRow("two commands") << QStringList{"kalmo", "re"} << QStringList{"read", "report"};
    QTest::newRow("after -v") << QStringList{"kalmo", "-v", "wr"} << QStringList{"write"};
    QTest::newRow("options without a command") << QStringList{"kalmo", "--"}
                                               << QStringList{"--help", "--verbose", "--version"};
    QTest::newRow("upload's options")
        << QStringList{"kalmo", "upload", "--"}
        << QStringList{"--baud", "--dali-only", "--help", "--module", "--port", "--timeout", "--verbose", "--verify"};
    QTest::newRow("discover's options") << QStringList{"kalmo", "discover", "--"}
                                        << QStringList{"--help", "--interface", "--json", "--verbose", "--wait"};
    // Options are still offered after operands and a completed --port value.
    QTest::newRow("an option after operands") << QStringList{"kalmo", "write", "40100", "1", "--port", "/dev/ttyS0", "--m"}
                                              << QStringList{"--module"};
    QTest::newRow("configuration files") << QStringList{"kalmo", "upload", ""}
                                         << QStringList{"KUCHNIA.KMX", "obiekt", "salon.kmx"};
    QTest::newRow("configuration file after options") << QStringList{"kalmo", "verify", "--port", "/dev/ttyS0", "s"}
                                                      << QStringList{"salon.kmx"};
    QTest::newRow("report's file") << QStringList{"kalmo", "report", "salon.kmx", "-o", ""}
                                   << QStringList{"KUCHNIA.KMX", "notatki.txt", "obiekt", "salon.kmx", "salon.kmx.bak"};
    // FakeDev also holds /dev/tty0, /dev/pts/3 and /dev/sda, but only the serial-looking names and
    // the by-id link are expected.
    QTest::newRow("serial ports") << QStringList{"kalmo", "read", "--port", ""}
                                  << QStringList{"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                                                 "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"};
    QTest::newRow("serial ports by prefix") << QStringList{"kalmo", "upload", "salon.kmx", "--port", "/dev/ttyU"}
                                            << QStringList{"/dev/ttyUSB0"};
    // Bash's word splitting makes "=" a word of its own, so the row passes "--port", "=" and the
    // prefix as three words, as bash would.
    QTest::newRow("port=") << QStringList{"kalmo", "write", "--port", "=", "/dev/ttyA"} << QStringList{"/dev/ttyACM0"};
    // /dev/pts/3 is not in the port list, yet it completes once the user has typed its directory.
    QTest::newRow("a pseudo-terminal as a file") << QStringList{"kalmo", "read", "--port", "/dev/pts/"}
                                                 << QStringList{"/dev/pts/3"};
    // The empty word after "-o x" must not be offered the commands, even though no command-line
    // value is pending.
    QTest::newRow("a value is not a command") << QStringList{"kalmo", "--verbose", "read", "--port", "/dev/ttyS0", "-o", "x", ""}
                                              << QStringList{};
    QTest::newRow("text values are left to the user") << QStringList{"kalmo", "discover", "--wait", ""} << QStringList{};
}

void TestCliCompletion::completes()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, answers);
    QCOMPARE(complete(words), answers);
}

// Every command of the table completes its own options: a command added to the
// table needs no second list.
void TestCliCompletion::everyCommandsOptions_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("answers");
    // One row is built per command in CliCommandTable, with its options sorted and prefixed by
    // "--". A name with spaces is split into several words. For example, a name "a b" gives the
    // words kalmo, a, b and "--".
    for (const CliCommandEntry &command : CliCommandTable::commands()) {
        QStringList options;
        for (const QString &name : CliCommandTable::optionsOf(command))
            options << QStringLiteral("--") + name;
        options.sort();
        QTest::newRow(qPrintable(command.name))
            << QStringList{QStringLiteral("kalmo")} + command.name.split(u' ') + QStringList{QStringLiteral("--")} << options;
    }
}

void TestCliCompletion::everyCommandsOptions()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, answers);
    QCOMPARE(complete(words), answers);
}

// QtTest runs the slots in a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCliCompletion)
#include "tst_clicompletion.moc"
