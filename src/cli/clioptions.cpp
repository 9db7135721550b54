#include "clioptions.h"

#include "app/programinfo.h"
#include "cli/clisitecommands.h"
#include "lan/ipv4text.h"

// Qt
#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

struct CommandHelp
{
    QString name;
    QString synopsis;
    QString text;
};

const QString LinkOptionsHelp = QStringLiteral(
    "Połączenie z urządzeniem (jedno z dwóch):\n"
    "  --port ŚCIEŻKA     port szeregowy modułu przekaźnikowego (np. /dev/ttyUSB0)\n"
    "  --baud N           prędkość portu szeregowego (domyślnie 115200)\n"
    "  --module ADRES     adres IP modułu w sieci LAN (Modbus TCP, port 503)\n"
    "  --timeout MS       czas oczekiwania na potwierdzenie jednej próby (domyślnie 800)\n");

const QList<CommandHelp> &commands()
{
    static const QList<CommandHelp> table{
        {QStringLiteral("discover"), QStringLiteral("kalmo discover [--json] [--interface NAZWA] [--wait MS]"),
         QStringLiteral("Wyszukuje moduły w sieci LAN i wypisuje jeden wiersz na moduł (pola rozdzielone\n"
                        "tabulatorem: Lp., MAC, adres IP, maska, brama, wersja, status Modbus, status\n"
                        "Konfigurator, opis) albo z --json jeden obiekt JSON w wierszu.\n"
                        "  --json             obiekty JSON zamiast wierszy tekstu\n"
                        "  --interface NAZWA  tylko moduły, które odpowiedziały przez ten interfejs\n"
                        "  --wait MS          jak długo zbierać odpowiedzi (domyślnie 1500)\n")},
        {QStringLiteral("set-ip"), QStringLiteral("kalmo set-ip MAC IP MASKA BRAMA [--description TEKST]"),
         QStringLiteral("Zapisuje w module o danym adresie MAC nowy adres, maskę, bramę i opis\n"
                        "(bez --description opis zostaje taki, jaki moduł ma), a potem wyszukuje\n"
                        "moduły ponownie i wypisuje, co moduł teraz podaje.\n"
                        "  --description TEKST  nowy opis modułu (do 50 znaków)\n"
                        "  --wait MS            jak długo zbierać odpowiedzi (domyślnie 1500)\n")},
        {QStringLiteral("upload"),
         QStringLiteral("kalmo upload PLIK.kmx (--port ŚCIEŻKA [--baud N] | --module ADRES) [--dali-only] [--verify]"),
         QStringLiteral("Wysyła do urządzenia konfigurację z pliku: rejestry panelu i rolet, potem\n"
                        "tablicę rekordów DALI (20 zapisów po 50 rejestrów).\n"
                        "  --dali-only        tylko rekordy DALI\n"
                        "  --verify           po wysłaniu odczytuje rejestry i porównuje z plikiem\n")},
        {QStringLiteral("read"), QStringLiteral("kalmo read (--port ŚCIEŻKA [--baud N] | --module ADRES) -o PLIK.kmx"),
         QStringLiteral("Odczytuje z urządzenia wszystkie znane rejestry i zapisuje je do pliku.\n"
                        "  -o, --output PLIK  plik konfiguracji do zapisania\n")},
        {QStringLiteral("verify"), QStringLiteral("kalmo verify PLIK.kmx (--port ŚCIEŻKA [--baud N] | --module ADRES)"),
         QStringLiteral("Porównuje urządzenie z plikiem i wypisuje różniące się rejestry:\n"
                        "rejestr, znaczenie, wartość w pliku, wartość w urządzeniu.\n")},
        {QStringLiteral("write"),
         QStringLiteral("kalmo write REJESTR WARTOŚĆ... (--port ŚCIEŻKA [--baud N] | --module ADRES)"),
         QStringLiteral("Zapisuje wartości do kolejnych rejestrów od podanego (40001..49999, do 123\n"
                        "wartości 0..65535) i czeka na potwierdzenie urządzenia.\n")},
        {QStringLiteral("report"), QStringLiteral("kalmo report PLIK.kmx -o RAPORT.pdf|RAPORT.html"),
         QStringLiteral("Tworzy raport przekazania: ustawienia urządzenia z pliku opisane słowami,\n"
                        "jako PDF albo HTML (według rozszerzenia).\n"
                        "  -o, --output PLIK  plik raportu\n")},
        {QStringLiteral("site"), QStringLiteral("kalmo site plan|apply|report KATALOG [OPCJE]"), QString()},
    };
    return table;
}

const CommandHelp *findCommand(const QString &name)
{
    for (const CommandHelp &command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

bool usesLink(const QString &name)
{
    return name == u"upload" || name == u"read" || name == u"verify" || name == u"write";
}

QString helpOf(const CommandHelp &command)
{
    QString text = QStringLiteral("Użycie: ") + command.synopsis + QStringLiteral("\n\n") + command.text;
    if (usesLink(command.name))
        text += u'\n' + LinkOptionsHelp;
    text += QStringLiteral("\nKody wyjścia: 0 powodzenie, 1 błąd pliku, 2 błędne argumenty (nic nie wysłano),\n"
                           "3 brak połączenia, 4 brak potwierdzenia lub odpowiedzi, 5 urządzenie różni się od pliku.\n");
    return text;
}

CliCommand failed(CliCommand command, const QString &error)
{
    command.error = error;
    return command;
}

// A whole number in [minimum, maximum] or nothing.
std::optional<qint64> number(const QString &text, qint64 minimum, qint64 maximum)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

bool isMac(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

QStringList CliOptions::commandNames()
{
    QStringList names;
    for (const CommandHelp &command : commands())
        names << command.name;
    return names;
}

QString CliOptions::usage()
{
    QString text = QStringLiteral("Użycie: kalmo POLECENIE [OPCJE]\n\n"
                                  "Uruchamianie urządzeń KALMO z wiersza poleceń. Polecenia:\n");
    for (const CommandHelp &command : commands())
        text += QStringLiteral("  ") + command.synopsis + u'\n';
    text += QStringLiteral("\n\"kalmo POLECENIE --help\" opisuje polecenie. Postęp idzie na standardowe wyjście\n"
                           "błędów, wyniki na standardowe wyjście.\n");
    return text;
}

CliCommand CliOptions::parse(const QStringList &arguments)
{
    CliCommand command;
    if (arguments.isEmpty())
        return failed(command, QStringLiteral("Brak polecenia.\n\n") + usage());
    command.name = arguments.first();
    if (command.name == u"--version") {
        command.help = QStringLiteral("kalmo ") + ProgramInfo::ProgramVersion;
        return command;
    }
    if (command.name == u"--help" || command.name == u"-h" || command.name == u"help") {
        command.help = usage();
        return command;
    }
    if (command.name == u"site")
        return CliSiteCommands::parse(arguments);
    const CommandHelp *help = findCommand(command.name);
    if (!help)
        return failed(command, QStringLiteral("Nieznane polecenie \"%1\".\n\n").arg(command.name) + usage());

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption interfaceOption(QStringLiteral("interface"), QString(), QStringLiteral("nazwa"));
    const QCommandLineOption waitOption(QStringLiteral("wait"), QString(), QStringLiteral("ms"));
    const QCommandLineOption descriptionOption(QStringLiteral("description"), QString(), QStringLiteral("tekst"));
    const QCommandLineOption portOption(QStringLiteral("port"), QString(), QStringLiteral("ścieżka"));
    const QCommandLineOption baudOption(QStringLiteral("baud"), QString(), QStringLiteral("n"));
    const QCommandLineOption moduleOption(QStringLiteral("module"), QString(), QStringLiteral("adres"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"), QString(), QStringLiteral("ms"));
    const QCommandLineOption daliOnlyOption(QStringLiteral("dali-only"));
    const QCommandLineOption verifyOption(QStringLiteral("verify"));
    const QCommandLineOption outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                          QStringLiteral("plik"));
    parser.addOption(helpOption);
    const QString &name = command.name;
    if (name == u"discover")
        parser.addOptions({jsonOption, interfaceOption, waitOption});
    if (name == u"set-ip")
        parser.addOptions({descriptionOption, waitOption});
    if (usesLink(name))
        parser.addOptions({portOption, baudOption, moduleOption, timeoutOption});
    if (name == u"upload")
        parser.addOptions({daliOnlyOption, verifyOption});
    if (name == u"read" || name == u"report")
        parser.addOption(outputOption);

    // Negative numbers are values here (refused later with their own message),
    // not options: they pass the parser masked.
    static const QRegularExpression negative(QStringLiteral("^-[0-9]+$"));
    const QChar mask(u'\x01');
    QStringList toParse{QStringLiteral("kalmo")};
    for (const QString &argument : arguments.mid(1))
        toParse << (negative.match(argument).hasMatch() ? mask + argument : argument);
    if (!parser.parse(toParse)) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString what = unknown.isEmpty() ? parser.errorText()
                                               : QStringLiteral("Nieznana opcja \"%1\".").arg(unknown.first());
        return failed(command, what + QStringLiteral("\n\n") + helpOf(*help));
    }
    if (parser.isSet(helpOption)) {
        command.help = helpOf(*help);
        return command;
    }
    QStringList positional = parser.positionalArguments();
    for (QString &argument : positional) {
        if (argument.startsWith(mask))
            argument.remove(0, 1);
    }
    const auto wrongCount = [&] {
        return failed(command, QStringLiteral("Zła liczba argumentów.\n\n") + helpOf(*help));
    };

    if (parser.isSet(waitOption)) {
        const auto wait = number(parser.value(waitOption), 100, 60000);
        if (!wait)
            return failed(command, QStringLiteral("--wait: podaj liczbę milisekund 100..60000."));
        command.waitMs = int(*wait);
    }
    if (usesLink(name)) {
        command.link.port = parser.value(portOption);
        command.link.module = parser.value(moduleOption);
        if (command.link.port.isEmpty() == command.link.module.isEmpty())
            return failed(command, QStringLiteral("Podaj albo --port ŚCIEŻKA, albo --module ADRES."));
        if (!command.link.module.isEmpty() && !ParseIPv4(command.link.module).valid)
            return failed(command, QStringLiteral("--module: \"%1\" nie jest adresem IP.").arg(command.link.module));
        if (parser.isSet(baudOption)) {
            if (!command.link.isSerial())
                return failed(command, QStringLiteral("--baud dotyczy tylko portu szeregowego (--port)."));
            const auto baud = number(parser.value(baudOption), 1200, 4000000);
            if (!baud)
                return failed(command, QStringLiteral("--baud: \"%1\" nie jest prędkością portu.")
                                           .arg(parser.value(baudOption)));
            command.link.baud = qint32(*baud);
        }
        if (parser.isSet(timeoutOption)) {
            const auto timeout = number(parser.value(timeoutOption), 10, 60000);
            if (!timeout)
                return failed(command, QStringLiteral("--timeout: podaj liczbę milisekund 10..60000."));
            command.timeoutMs = int(*timeout);
        }
    }

    if (name == u"discover") {
        if (!positional.isEmpty())
            return wrongCount();
        command.json = parser.isSet(jsonOption);
        command.interfaceName = parser.value(interfaceOption);
    } else if (name == u"set-ip") {
        if (positional.size() != 4)
            return wrongCount();
        command.mac = positional.at(0).toUpper();
        if (!isMac(command.mac))
            return failed(command, QStringLiteral("\"%1\" nie jest adresem MAC (np. 00:1A:2B:3C:4D:5E).")
                                       .arg(positional.at(0)));
        if (command.mac == u"00:00:00:00:00:00")
            return failed(command, QStringLiteral("Adres MAC 00:00:00:00:00:00 nie należy do żadnego modułu."));
        const QStringList what{QStringLiteral("adresem IP"), QStringLiteral("maską"), QStringLiteral("adresem bramy")};
        for (int i = 1; i <= 3; ++i) {
            if (!ParseIPv4(positional.at(i)).valid)
                return failed(command, QStringLiteral("\"%1\" nie jest prawidłowym %2.").arg(positional.at(i), what.at(i - 1)));
        }
        command.ip = positional.at(1);
        command.mask = positional.at(2);
        command.gateway = positional.at(3);
        if (parser.isSet(descriptionOption))
            command.description = parser.value(descriptionOption);
    } else if (name == u"upload" || name == u"verify") {
        if (positional.size() != 1)
            return wrongCount();
        command.file = positional.first();
        command.daliOnly = parser.isSet(daliOnlyOption);
        command.verify = parser.isSet(verifyOption);
    } else if (name == u"read") {
        if (!positional.isEmpty())
            return wrongCount();
        command.output = parser.value(outputOption);
        if (command.output.isEmpty())
            return failed(command, QStringLiteral("Podaj plik wyniku: -o PLIK.kmx."));
    } else if (name == u"report") {
        if (positional.size() != 1)
            return wrongCount();
        command.file = positional.first();
        command.output = parser.value(outputOption);
        const QString suffix = command.output.section(u'.', -1).toLower();
        if (command.output.isEmpty() || !(suffix == u"pdf" || suffix == u"html" || suffix == u"htm"))
            return failed(command, QStringLiteral("Podaj plik raportu: -o RAPORT.pdf albo -o RAPORT.html."));
    } else if (name == u"write") {
        if (positional.size() < 2)
            return wrongCount();
        const auto first = number(positional.first(), 40001, 49999);
        if (!first)
            return failed(command, QStringLiteral("Rejestr \"%1\" jest spoza zakresu 40001..49999.").arg(positional.first()));
        command.firstRegister = int(*first);
        const QStringList values = positional.mid(1);
        if (values.size() > 123)
            return failed(command, QStringLiteral("Jednym zapisem można wysłać najwyżej 123 wartości."));
        if (command.firstRegister + values.size() - 1 > 49999)
            return failed(command, QStringLiteral("Wartości wychodzą poza rejestr 49999."));
        for (const QString &text : values) {
            const auto value = number(text, 0, 65535);
            if (!value)
                return failed(command, QStringLiteral("Wartość \"%1\" jest spoza zakresu 0..65535.").arg(text));
            command.values << quint16(*value);
        }
    }
    return command;
}
