/*
 * Holds the command line's fixed tables: every option with its short name and value kind, the
 * common and link option groups, and each command's synopsis, help text, own options, operand kind
 * and whether it talks to a device. Each table is a function-local static built on the first call
 * and returned by reference, so the pointers that findCommand and findOption hand out stay valid
 * for the rest of the run. optionsOf puts together one command's full option list, and both the
 * parser and the completion writer read it, so a row added here reaches both.
 */
#include "clicommandtable.h"

namespace {

// Decodes a narrow literal as UTF-8 so the Polish letters in synopses and help texts come out
// right; the ASCII names use QStringLiteral instead.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

const QList<CliOptionEntry> &CliCommandTable::options()
{
    // Each long name must be unique and spelled exactly as in the command rows and the common and
    // link lists. findOption returns the first match, and its callers dereference the result,
    // checked at most by an assert.
    static const QList<CliOptionEntry> table{
        {QStringLiteral("help"), QStringLiteral("h"), CliValue::None},
        {QStringLiteral("verbose"), QStringLiteral("v"), CliValue::None},
        {QStringLiteral("json"), QString(), CliValue::None},
        {QStringLiteral("interface"), QString(), CliValue::Interface},
        {QStringLiteral("wait"), QString(), CliValue::Text},
        {QStringLiteral("description"), QString(), CliValue::Text},
        {QStringLiteral("port"), QString(), CliValue::SerialPort},
        {QStringLiteral("baud"), QString(), CliValue::Text},
        {QStringLiteral("module"), QString(), CliValue::Text},
        {QStringLiteral("timeout"), QString(), CliValue::Text},
        {QStringLiteral("dali-only"), QString(), CliValue::None},
        {QStringLiteral("verify"), QString(), CliValue::None},
        {QStringLiteral("output"), QStringLiteral("o"), CliValue::OutputFile},
        {QStringLiteral("jobs"), QString(), CliValue::Text},
        {QStringLiteral("only-failed"), QString(), CliValue::None},
    };
    return table;
}

const QStringList &CliCommandTable::commonOptions()
{
    // Every command gets these through optionsOf, in front of its own options.
    static const QStringList names{QStringLiteral("help"), QStringLiteral("verbose")};
    return names;
}

const QStringList &CliCommandTable::linkOptions()
{
    // Only commands with usesLink set get these. That exactly one of --port and --module is given
    // is checked when arguments are parsed, not here.
    static const QStringList names{QStringLiteral("port"), QStringLiteral("baud"), QStringLiteral("module"),
                                   QStringLiteral("timeout")};
    return names;
}

const QList<CliCommandEntry> &CliCommandTable::commands()
{
    // Row order is the order usage() lists the synopses and the order the completion writer meets
    // first words. The trailing fields are the operand kind and usesLink, which is true only for
    // upload, read, verify and write. The two-word "site" rows give the completion its sub-command
    // group.
    static const QList<CliCommandEntry> table{
        {QStringLiteral("discover"), text("kalmo discover [--json] [--interface NAZWA] [--wait MS]"),
         text("Wyszukuje moduły w sieci LAN i wypisuje jeden wiersz na moduł (pola rozdzielone\n"
              "tabulatorem: Lp., MAC, adres IP, maska, brama, wersja, status Modbus, status\n"
              "Konfigurator, opis) albo z --json jeden obiekt JSON w wierszu.\n"
              "  --json             obiekty JSON zamiast wierszy tekstu\n"
              "  --interface NAZWA  tylko moduły, które odpowiedziały przez ten interfejs\n"
              "  --wait MS          jak długo zbierać odpowiedzi (domyślnie 1500)\n"),
         {QStringLiteral("json"), QStringLiteral("interface"), QStringLiteral("wait")}},
        {QStringLiteral("set-ip"), text("kalmo set-ip MAC IP MASKA BRAMA [--description TEKST]"),
         text("Zapisuje w module o danym adresie MAC nowy adres, maskę, bramę i opis\n"
              "(bez --description opis zostaje taki, jaki moduł ma), a potem wyszukuje\n"
              "moduły ponownie i wypisuje, co moduł teraz podaje.\n"
              "  --description TEKST  nowy opis modułu (do 50 znaków)\n"
              "  --wait MS            jak długo zbierać odpowiedzi (domyślnie 1500)\n"),
         {QStringLiteral("description"), QStringLiteral("wait")}},
        {QStringLiteral("upload"),
         text("kalmo upload PLIK.kmx (--port ŚCIEŻKA [--baud N] | --module ADRES) [--dali-only] [--verify]"),
         text("Wysyła do urządzenia konfigurację z pliku: rejestry panelu i rolet, potem\n"
              "tablicę rekordów DALI (20 zapisów po 50 rejestrów).\n"
              "  --dali-only        tylko rekordy DALI\n"
              "  --verify           po wysłaniu odczytuje rejestry i porównuje z plikiem\n"),
         {QStringLiteral("dali-only"), QStringLiteral("verify")}, CliValue::KmxFile, true},
        {QStringLiteral("read"), text("kalmo read (--port ŚCIEŻKA [--baud N] | --module ADRES) -o PLIK.kmx"),
         text("Odczytuje z urządzenia wszystkie znane rejestry i zapisuje je do pliku.\n"
              "  -o, --output PLIK  plik konfiguracji do zapisania\n"),
         {QStringLiteral("output")}, CliValue::None, true},
        {QStringLiteral("verify"), text("kalmo verify PLIK.kmx (--port ŚCIEŻKA [--baud N] | --module ADRES)"),
         text("Porównuje urządzenie z plikiem i wypisuje różniące się rejestry:\n"
              "rejestr, znaczenie, wartość w pliku, wartość w urządzeniu.\n"),
         {}, CliValue::KmxFile, true},
        {QStringLiteral("write"), text("kalmo write REJESTR WARTOŚĆ... (--port ŚCIEŻKA [--baud N] | --module ADRES)"),
         text("Zapisuje wartości do kolejnych rejestrów od podanego (40001..49999, do 123\n"
              "wartości 0..65535) i czeka na potwierdzenie urządzenia.\n"),
         {}, CliValue::None, true},
        {QStringLiteral("report"), text("kalmo report PLIK.kmx -o RAPORT.pdf|RAPORT.html"),
         text("Tworzy raport przekazania: ustawienia urządzenia z pliku opisane słowami,\n"
              "jako PDF albo HTML (według rozszerzenia).\n"
              "  -o, --output PLIK  plik raportu\n"),
         {QStringLiteral("output")}, CliValue::KmxFile},
        // "kalmo site --help" describes the three together (CliSiteCommands).
        {QStringLiteral("site plan"), text("kalmo site plan KATALOG [--json] [--wait MS] [--timeout MS]"),
         text("Porównuje obiekt z katalogiem: stan każdego modułu i jego różnice.\n"),
         {QStringLiteral("json"), QStringLiteral("wait"), QStringLiteral("timeout")}, CliValue::Directory},
        {QStringLiteral("site apply"),
         text("kalmo site apply KATALOG [--jobs N] [--only-failed] [--json] [--wait MS] [--timeout MS]"),
         text("Doprowadza obiekt do stanu z katalogu: adresy, różniące się rejestry, odczyt kontrolny.\n"),
         {QStringLiteral("json"), QStringLiteral("jobs"), QStringLiteral("only-failed"), QStringLiteral("wait"),
          QStringLiteral("timeout")},
         CliValue::Directory},
        {QStringLiteral("site report"), text("kalmo site report KATALOG -o OBIEKT.pdf|OBIEKT.html"),
         text("Tworzy jeden raport przekazania całego obiektu.\n"), {QStringLiteral("output")}, CliValue::Directory},
    };
    return table;
}

// A linear, case-sensitive comparison of the whole name, so "site plan" matches only with its
// single space. Returns a pointer into the static table, or nullptr when no row has that name.
const CliCommandEntry *CliCommandTable::findCommand(const QString &name)
{
    for (const CliCommandEntry &command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// Same search over the option table. A name missing from it gives nullptr, which callers here
// dereference without a check.
const CliOptionEntry *CliCommandTable::findOption(const QString &name)
{
    for (const CliOptionEntry &option : options()) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// The result is ordered common, then link, then own options, with no duplicates removed. For read
// that is help, verbose, port, baud, module, timeout, output.
QStringList CliCommandTable::optionsOf(const CliCommandEntry &command)
{
    QStringList names = commonOptions();
    if (command.usesLink)
        names += linkOptions();
    names += command.options;
    return names;
}
