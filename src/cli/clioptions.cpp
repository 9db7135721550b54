/*
 * Turns the argument list into a CliCommand. Leading -v switches come first, then the command
 * name, which may also be --version, a help word or "site" (handed to CliSiteCommands). Options
 * are then read by a QCommandLineParser set up from that command's table rows, and the positional
 * operands are checked per command. Every refusal returns the command with error filled in, mostly
 * with help text appended. Help and version requests return with help set instead. Help pages
 * combine the table's synopsis and text with the fixed link, common-option and exit-code sections.
 */
#include "clioptions.h"

#include "app/programinfo.h"
#include "cli/clicommandtable.h"
#include "cli/clisitecommands.h"
#include "lan/ipv4text.h"

// Qt
#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

const QString LinkOptionsHelp = QStringLiteral(
    "Połączenie z urządzeniem (jedno z dwóch):\n"
    "  --port ŚCIEŻKA     port szeregowy modułu przekaźnikowego (np. /dev/ttyUSB0)\n"
    "  --baud N           prędkość portu szeregowego (domyślnie 115200)\n"
    "  --module ADRES     adres IP modułu w sieci LAN (Modbus TCP, port 503)\n"
    "  --timeout MS       czas oczekiwania na potwierdzenie jednej próby (domyślnie 800)\n");

const QString CommonOptionsHelp = QStringLiteral(
    "Wspólne opcje:\n"
    "  -h, --help         ten opis\n"
    "  -v, --verbose      także dziennik połączenia (kalmo.link, kalmo.lan, ...) na\n"
    "                     standardowe wyjście błędów\n");

// These numbers are written out by hand and must be kept matching CliExit.
const QString ExitCodesHelp = QStringLiteral(
    "Kody wyjścia:\n"
    "  0  powodzenie\n"
    "  1  błąd pliku (nie można odczytać albo zapisać)\n"
    "  2  błędne argumenty (nic nie wysłano)\n"
    "  3  brak połączenia (brak portu, brak połączenia, żaden moduł nie odpowiedział)\n"
    "  4  brak potwierdzenia lub odpowiedzi urządzenia\n"
    "  5  urządzenie różni się od pliku\n");

// Order: usage line, the command's own text, the link section only when usesLink is set, then the
// common options and the exit codes.
QString helpOf(const CliCommandEntry &command)
{
    QString text = QStringLiteral("Użycie: ") + command.synopsis + QStringLiteral("\n\n") + command.text;
    if (command.usesLink)
        text += u'\n' + LinkOptionsHelp;
    text += u'\n' + CommonOptionsHelp + u'\n' + ExitCodesHelp;
    return text;
}

// Only these exact spellings count, so a combined form such as "-vh" is not taken here.
bool isVerboseOption(const QString &argument)
{
    return argument == u"-v" || argument == u"--verbose";
}

// Takes the command by value, so the fields filled so far (name, verbose) stay in the returned
// copy.
CliCommand failed(CliCommand command, const QString &error)
{
    command.error = error;
    return command;
}

// A whole number in [minimum, maximum] or nothing.
std::optional<qint64> number(const QString &text, qint64 minimum, qint64 maximum)
{
    // Base 10 only, so "0x10" and "1e3" fail. For example, number("99", 100, 60000) gives nullopt
    // and number("1500", 100, 60000) gives 1500.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

bool isMac(const QString &text)
{
    // Exactly six hex pairs joined by colons; dashes or missing separators fail. The caller
    // uppercases first, so lowercase input is accepted.
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

QStringList CliOptions::commandNames()
{
    QStringList names;
    for (const CliCommandEntry &command : CliCommandTable::commands())
        names << command.name;
    return names;
}

QString CliOptions::usage()
{
    QString text = QStringLiteral("Użycie: kalmo POLECENIE [OPCJE]\n\n"
                                  "Uruchamianie urządzeń KALMO z wiersza poleceń. Polecenia:\n");
    for (const CliCommandEntry &command : CliCommandTable::commands())
        text += QStringLiteral("  ") + command.synopsis + u'\n';
    text += QStringLiteral("\n\"kalmo POLECENIE --help\" opisuje polecenie. Wyniki idą na standardowe wyjście,\n"
                           "postęp i komunikaty na standardowe wyjście błędów, dziennik połączenia tylko\n"
                           "z -v (--verbose).\n\n")
        + CommonOptionsHelp + u'\n' + ExitCodesHelp;
    return text;
}

CliCommand CliOptions::parse(const QStringList &arguments)
{
    CliCommand command;
    // -v before the command counts as after it: "kalmo -v upload ..." reads naturally.
    qsizetype at = 0;
    // Takes any number of leading -v or --verbose before the command name.
    while (at < arguments.size() && isVerboseOption(arguments.at(at))) {
        command.verbose = true;
        ++at;
    }
    // Reached for an empty argument list or one holding only -v switches.
    if (at == arguments.size())
        return failed(command, QStringLiteral("Brak polecenia.\n\n") + usage());
    command.name = arguments.at(at);
    // --version and the help words count only in the command position; after a command name they
    // go to that command's parser.
    if (command.name == u"--version") {
        command.help = QStringLiteral("kalmo ") + ProgramInfo::ProgramVersion;
        return command;
    }
    if (command.name == u"--help" || command.name == u"-h" || command.name == u"help") {
        command.help = usage();
        return command;
    }
    if (command.name == u"site") {
        // plan, apply and report share one parser of their own.
        CliCommand site = CliSiteCommands::parse(arguments.mid(at));
        site.verbose = site.verbose || command.verbose;
        if (!site.help.isEmpty())
            site.help += u'\n' + CommonOptionsHelp + u'\n' + ExitCodesHelp;
        return site;
    }
    const CliCommandEntry *entry = CliCommandTable::findCommand(command.name);
    if (!entry)
        return failed(command, QStringLiteral("Nieznane polecenie \"%1\".\n\n").arg(command.name) + usage());

    // The parser learns exactly the options this command takes and is asked
    // about no other: it warns on standard error about any option it was not told.
    const QStringList defined = CliCommandTable::optionsOf(*entry);
    QCommandLineParser parser;
    // A single-dash word such as -output is read as --output. One-letter short names like -o are
    // still short options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QString &name : defined) {
        const CliOptionEntry *option = CliCommandTable::findOption(name);
        Q_ASSERT(option);
        const QStringList names = option->shortName.isEmpty() ? QStringList{name} : QStringList{option->shortName, name};
        // A non-empty value name makes the option take a value; switches get none.
        parser.addOption(QCommandLineOption(names, QString(), option->value == CliValue::None ? QString() : name));
    }
    // Only defined names are passed to the parser, since asking it about any other name makes it
    // print a warning. discover, for example, has no "port".
    const auto isSet = [&](const QString &name) { return defined.contains(name) && parser.isSet(name); };
    const auto value = [&](const QString &name) { return defined.contains(name) ? parser.value(name) : QString(); };

    // Negative numbers are values here (refused later with their own message),
    // not options: they pass the parser masked.
    static const QRegularExpression negative(QStringLiteral("^-[0-9]+$"));
    // A value such as "-5" is sent as mask + "-5", so the parser treats it as positional; the mask
    // is stripped below. For example, "write 40001 -1" reaches the range check and is refused with
    // its own message.
    const QChar mask(u'\x01');
    QStringList toParse{QStringLiteral("kalmo")};
    for (const QString &argument : arguments.mid(at + 1))
        toParse << (negative.match(argument).hasMatch() ? mask + argument : argument);
    // Parsing fails on an unknown option or a missing value. The first unknown name gives a
    // clearer message than the parser's own text.
    if (!parser.parse(toParse)) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString what = unknown.isEmpty() ? parser.errorText()
                                               : QStringLiteral("Nieznana opcja \"%1\".").arg(unknown.first());
        return failed(command, what + QStringLiteral("\n\n") + helpOf(*entry));
    }
    // --help is answered before any operand or link check, so even a wrong argument count still
    // shows help.
    if (isSet(QStringLiteral("help"))) {
        command.help = helpOf(*entry);
        return command;
    }
    command.verbose = command.verbose || isSet(QStringLiteral("verbose"));
    QStringList positional = parser.positionalArguments();
    for (QString &argument : positional) {
        if (argument.startsWith(mask))
            argument.remove(0, 1);
    }
    const auto wrongCount = [&] {
        return failed(command, QStringLiteral("Zła liczba argumentów.\n\n") + helpOf(*entry));
    };
    const QString &name = command.name;

    // For commands without --wait, isSet is false and waitMs keeps its default.
    if (isSet(QStringLiteral("wait"))) {
        const auto wait = number(value(QStringLiteral("wait")), 100, 60000);
        if (!wait)
            return failed(command, QStringLiteral("--wait: podaj liczbę milisekund 100..60000."));
        command.waitMs = int(*wait);
    }
    if (entry->usesLink) {
        command.link.port = value(QStringLiteral("port"));
        command.link.module = value(QStringLiteral("module"));
        // Equal emptiness means both or neither was given, and either way it is refused.
        if (command.link.port.isEmpty() == command.link.module.isEmpty())
            return failed(command, QStringLiteral("Podaj albo --port ŚCIEŻKA, albo --module ADRES."));
        if (!command.link.module.isEmpty() && !ParseIPv4(command.link.module).valid)
            return failed(command, QStringLiteral("--module: \"%1\" nie jest adresem IP.").arg(command.link.module));
        if (isSet(QStringLiteral("baud"))) {
            if (!command.link.isSerial())
                return failed(command, QStringLiteral("--baud dotyczy tylko portu szeregowego (--port)."));
            // Any baud rate between 1200 and 4000000 is accepted.
            const auto baud = number(value(QStringLiteral("baud")), 1200, 4000000);
            if (!baud)
                return failed(command, QStringLiteral("--baud: \"%1\" nie jest prędkością portu.")
                                           .arg(value(QStringLiteral("baud"))));
            command.link.baud = qint32(*baud);
        }
        if (isSet(QStringLiteral("timeout"))) {
            const auto timeout = number(value(QStringLiteral("timeout")), 10, 60000);
            if (!timeout)
                return failed(command, QStringLiteral("--timeout: podaj liczbę milisekund 10..60000."));
            command.timeoutMs = int(*timeout);
        }
    }

    if (name == u"discover") {
        if (!positional.isEmpty())
            return wrongCount();
        command.json = isSet(QStringLiteral("json"));
        command.interfaceName = value(QStringLiteral("interface"));
    } else if (name == u"set-ip") {
        if (positional.size() != 4)
            return wrongCount();
        // Uppercased before the check, so "00:1a:2b:3c:4d:5e" passes and is stored uppercase. The
        // error message repeats the text as typed.
        command.mac = positional.at(0).toUpper();
        if (!isMac(command.mac))
            return failed(command, QStringLiteral("\"%1\" nie jest adresem MAC (np. 00:1A:2B:3C:4D:5E).")
                                       .arg(positional.at(0)));
        if (command.mac == u"00:00:00:00:00:00")
            return failed(command, QStringLiteral("Adres MAC 00:00:00:00:00:00 nie należy do żadnego modułu."));
        const QStringList what{QStringLiteral("adresem IP"), QStringLiteral("maską"), QStringLiteral("adresem bramy")};
        // i runs 1..3 over IP, mask and gateway, and what.at(i - 1) names the operand that failed.
        for (int i = 1; i <= 3; ++i) {
            if (!ParseIPv4(positional.at(i)).valid)
                return failed(command, QStringLiteral("\"%1\" nie jest prawidłowym %2.").arg(positional.at(i), what.at(i - 1)));
        }
        // Stored as typed; setIp normalises them through ParseIPv4 before comparing with what the
        // module reports.
        command.ip = positional.at(1);
        command.mask = positional.at(2);
        command.gateway = positional.at(3);
        if (isSet(QStringLiteral("description")))
            command.description = value(QStringLiteral("description"));
    } else if (name == u"upload" || name == u"verify") {
        if (positional.size() != 1)
            return wrongCount();
        command.file = positional.first();
        command.daliOnly = isSet(QStringLiteral("dali-only"));
        command.verify = isSet(QStringLiteral("verify"));
    } else if (name == u"read") {
        if (!positional.isEmpty())
            return wrongCount();
        command.output = value(QStringLiteral("output"));
        if (command.output.isEmpty())
            return failed(command, QStringLiteral("Podaj plik wyniku: -o PLIK.kmx."));
    } else if (name == u"report") {
        if (positional.size() != 1)
            return wrongCount();
        command.file = positional.first();
        command.output = value(QStringLiteral("output"));
        // The part after the last dot, lowercased: "x.PDF" gives "pdf". A name without a dot
        // yields the whole name and is refused.
        const QString suffix = command.output.section(u'.', -1).toLower();
        if (command.output.isEmpty() || !(suffix == u"pdf" || suffix == u"html" || suffix == u"htm"))
            return failed(command, QStringLiteral("Podaj plik raportu: -o RAPORT.pdf albo -o RAPORT.html."));
    } else if (name == u"write") {
        if (positional.size() < 2)
            return wrongCount();
        const auto start = number(positional.first(), 40001, 49999);
        if (!start)
            return failed(command, QStringLiteral("Rejestr \"%1\" jest spoza zakresu 40001..49999.").arg(positional.first()));
        command.firstRegister = int(*start);
        const QStringList values = positional.mid(1);
        // 123 is the most values one write may carry, per the help text.
        if (values.size() > 123)
            return failed(command, QStringLiteral("Jednym zapisem można wysłać najwyżej 123 wartości."));
        // For example, start 49990 with 10 values ends at 49999 and passes; 11 values would reach
        // 50000 and are refused.
        if (command.firstRegister + values.size() - 1 > 49999)
            return failed(command, QStringLiteral("Wartości wychodzą poza rejestr 49999."));
        for (const QString &text : values) {
            // Each value must fit in one unsigned 16-bit word, 0..65535.
            const auto word = number(text, 0, 65535);
            if (!word)
                return failed(command, QStringLiteral("Wartość \"%1\" jest spoza zakresu 0..65535.").arg(text));
            command.values << quint16(*word);
        }
    }
    return command;
}
