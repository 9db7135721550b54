/*
 * Implements the site command. parse checks the arguments into a CliCommand, and run hands report
 * to report and plan or apply to planOrApply. planOrApply loads the folder's manifest, can narrow
 * the job to modules the latest run report lists as not ok, runs a SiteJob while followJob turns
 * its signals into progress on standard error, then prints one row per module on standard output
 * and maps the plan to an exit code with exitOf. report builds a handover document from the
 * manifest, the latest run report and the folder's git state and saves it as PDF or HTML.
 */
#include "clisitecommands.h"

#include "cli/cliexit.h"
#include "cli/clioutput.h"
#include "cli/cliprogress.h"
#include "report/reportdocument.h"
#include "site/sitehandover.h"
#include "site/sitejob.h"
#include "site/sitereport.h"

// Qt
#include <QCommandLineParser>
#include <QJsonDocument>

namespace {

const QString Synopsis = QStringLiteral(
    "kalmo site plan KATALOG [--json] [--wait MS]\n"
    "       kalmo site apply KATALOG [--jobs N] [--only-failed] [--json] [--wait MS]\n"
    "       kalmo site report KATALOG -o OBIEKT.pdf|OBIEKT.html");

// help fills %1 with Synopsis; the exit codes listed at the end are the ones planOrApply and
// exitOf return.
const QString HelpText = QStringLiteral(
    "Użycie: %1\n\n"
    "Cały obiekt naraz. KATALOG ma plik site.toml (moduły: MAC i adres, jaki mają mieć,\n"
    "albo port szeregowy) i plik konfiguracji .kmx każdego modułu.\n\n"
    "  plan    wyszukuje moduły, odczytuje każdy i wypisuje jego stan: ok, address (adres,\n"
    "          maska, brama lub opis inne), differs (N) (N rejestrów innych), missing (nie\n"
    "          odpowiedział), unknown (nie ma go w folderze; pozostaje bez zmian), conflict\n"
    "          (dwa moduły na jednym adresie albo adres zajęty przez inny moduł), unreachable\n"
    "          (brak odpowiedzi Modbus TCP); pod modułem wiersze różnic: rejestr, znaczenie,\n"
    "          wartość w pliku, wartość w urządzeniu\n"
    "  apply   zmienia adresy (po jednym, każdy potwierdzony wyszukiwaniem), potem wysyła\n"
    "          każdemu modułowi tylko różniące się rejestry i odczytuje je z powrotem;\n"
    "          rejestru 40158 (ponowne uruchomienie) nie wysyła nigdy; zapisuje przebieg\n"
    "          w KATALOG/reports/<czas>.json\n"
    "  report  raport przekazania całego obiektu (PDF albo HTML według rozszerzenia)\n\n"
    "  --json           jeden obiekt JSON na moduł (mac lub port, ip, state, differences;\n"
    "                   apply także result, before, sent, after, diagnosis)\n"
    "  --jobs N         ile modułów Modbus TCP naraz (domyślnie 8, 1..64); urządzenia\n"
    "                   na jednym porcie szeregowym zawsze po kolei\n"
    "  --only-failed    tylko moduły, które ostatni raport podaje jako nie ok\n"
    "  --wait MS        najdłuższe wyszukiwanie (domyślnie 1500; kończy się wcześniej,\n"
    "                   gdy odpowiedzą wszystkie moduły folderu)\n"
    "  --timeout MS     czas oczekiwania na odpowiedź jednej próby (domyślnie 800)\n"
    "  -o, --output PLIK  plik raportu (report)\n\n"
    "Kody wyjścia: 0 wszystkie moduły ok, 1 błąd pliku, 2 błąd w folderze lub argumentach\n"
    "(nic nie wysłano), 3 moduł nie odpowiada (missing, unreachable) albo nie można\n"
    "wyszukiwać, 4 moduł nie przyjął zmian, 5 jest coś do zrobienia (plan).\n");

// The command comes by value, so the name and options parsed so far travel back together with the
// error.
CliCommand failed(CliCommand command, const QString &error)
{
    command.error = error;
    return command;
}

// The folder, or nothing with every mistake on standard error.
std::optional<SiteManifest> loadFolder(const QString &folder, CliProgress &progress)
{
    // The manifest is used only when the error list comes back empty; any error discards it.
    QList<SiteManifestError> errors;
    SiteManifest manifest = SiteManifest::load(folder, errors);
    if (errors.isEmpty())
        return manifest;
    // Every error is shown, not just the first, followed by one line saying nothing was sent.
    for (const SiteManifestError &error : errors)
        progress.note(error.toText());
    progress.note(QStringLiteral("Błędy w folderze obiektu %1: nic nie wysłano.").arg(folder));
    return std::nullopt;
}

QString valueText(std::optional<quint16> value)
{
    // A difference without a device value prints this text in place of a number.
    return value ? QString::number(*value) : QStringLiteral("brak rejestru");
}

void printRow(const SiteModulePlan &row, bool json, bool applied)
{
    // JSON mode prints one compact object per module and no difference lines; the applied flag
    // lets moduleJson choose the fields for plan or apply.
    if (json) {
        printLine(QString::fromUtf8(QJsonDocument(SiteRunReport::moduleJson(row, applied)).toJson(QJsonDocument::Compact)));
        return;
    }
    // After apply, only rows the job applied show their result and the differences left; other
    // rows, and every row in plan mode, show the planned state and all differences.
    const bool ran = applied && row.applied;
    const SiteState state = ran ? row.result : row.state;
    const int differences = int(ran ? row.left.size() : row.differences.size());
    // A serial module leaves the address column empty; the five fields are tab separated so a
    // script can split them.
    QStringList fields{row.identity, row.serial ? QString() : row.currentIp(), SiteModulePlan::stateText(state, differences),
                       row.file, row.diagnosis};
    printLine(fields.join(u'\t'));
    // Difference lines follow only in plan mode; apply prints a single line per module.
    if (applied)
        return;
    for (const SiteDifference &difference : row.differences) {
        // Each difference line begins with a tab, then register, meaning, value in the file and
        // value in the device.
        printLine(QStringLiteral("\t%1\t%2\t%3\t%4")
                      .arg(difference.reg)
                      .arg(difference.meaning, QString::number(difference.file), valueText(difference.device)));
    }
}

// Progress of a job on standard error: the search, each address, the modules.
void followJob(SiteJob &job, CliProgress &progress)
{
    // Each phase change first ends any open bar so the phase note lands on its own line; the job
    // is the context object, so these connections end with it.
    QObject::connect(&job, &SiteJob::phaseChanged, &job, [&progress, &job](SiteJob::Phase phase) {
        progress.finish();
        if (phase == SiteJob::Phase::Search)
            progress.note(QStringLiteral("Wyszukiwanie modułów ..."));
        else if (phase == SiteJob::Phase::Addresses)
            progress.note(QStringLiteral("Zmiany adresów ..."));
        else if (phase == SiteJob::Phase::Registers)
            progress.note(job.mode() == SiteJob::Mode::Apply ? QStringLiteral("Zapis rejestrów ...")
                                                              : QStringLiteral("Odczyt modułów ..."));
    });
    // Only the first address step is noted, with the address the plan now holds for that module.
    QObject::connect(&job, &SiteJob::moduleStep, &job, [&progress, &job](int row, const QString &what, int done, int) {
        if (what == u"Adres" && done == 1)
            progress.note(QStringLiteral("%1: nowy adres %2.").arg(job.plan().modules[row].identity, job.plan().modules[row].currentIp()));
    });
    // A total of zero draws no bar.
    QObject::connect(&job, &SiteJob::progress, &job, [&progress](int done, int total) {
        if (total > 0)
            progress.step(QStringLiteral("Moduły"), done, total);
    });
}

// Rows with a negative manifestIndex are not in the folder and never affect the code. Any missing
// or unreachable module gives NoLink first; otherwise, after apply any other non-ok state gives
// NoConfirmation, and in plan mode Differences. Example: one ok, one differing and one missing
// module give NoLink.
int exitOf(const SitePlan &plan, bool applied)
{
    bool work = false, absent = false, refused = false;
    for (const SiteModulePlan &row : plan.modules) {
        if (row.manifestIndex < 0)
            continue;
        const SiteState state = applied ? row.result : row.state;
        if (state == SiteState::Missing || state == SiteState::Unreachable)
            absent = true;
        else if (state != SiteState::Ok) {
            work = true;
            refused = true;
        }
    }
    if (absent)
        return CliExit::NoLink;
    if (applied)
        return refused ? CliExit::NoConfirmation : CliExit::Success;
    return work ? CliExit::Differences : CliExit::Success;
}

// QMap keeps the state names sorted, so the counts appear in name order; unlike exitOf, this also
// counts rows that are not in the folder.
QString summary(const SitePlan &plan, bool applied)
{
    QMap<QString, int> counts;
    for (const SiteModulePlan &row : plan.modules)
        counts[siteStateName(applied && row.applied ? row.result : row.state)] += 1;
    QStringList parts;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        parts << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return QStringLiteral("Moduły: %1 (%2).").arg(plan.modules.size()).arg(parts.join(QStringLiteral(", ")));
}

int planOrApply(const CliCommand &command, CliProgress &progress, bool apply)
{
    // A folder with errors stops here with BadInput before any device is contacted.
    std::optional<SiteManifest> manifest = loadFolder(command.file, progress);
    if (!manifest)
        return CliExit::BadInput;
    SiteJob::Options options;
    options.jobs = command.jobs;
    options.waitMs = command.waitMs;
    options.timeoutMs = command.timeoutMs;
    // --only-failed needs the latest run report: without one it ends with BadInput, and an empty
    // list of failed modules ends with Success without running the job.
    if (command.onlyFailed) {
        QString path;
        const std::optional<QJsonObject> last = SiteRunReport::latest(command.file, &path);
        if (!last) {
            progress.note(QStringLiteral("Folder %1 nie ma raportu przebiegu: nie wiadomo, co się nie udało.").arg(command.file));
            return CliExit::BadInput;
        }
        options.only = SiteRunReport::notOk(*last);
        progress.note(QStringLiteral("Według %1 do powtórzenia modułów: %2.").arg(path).arg(options.only->size()));
        if (options.only->isEmpty())
            return CliExit::Success;
    }
    SiteJob job(*manifest);
    job.setOptions(options);
    // Connected before run so the progress of the whole run reaches standard error.
    followJob(job, progress);
    job.run(apply ? SiteJob::Mode::Apply : SiteJob::Mode::Plan);
    // Ends any bar still open, so the results below start on a fresh line.
    progress.finish();
    // A failure of the job as a whole ends with NoLink and prints no module rows.
    if (!job.failure().isEmpty()) {
        progress.note(job.failure());
        return CliExit::NoLink;
    }
    // The git line is left out in JSON mode so standard output stays one object per line.
    if (job.git() && !command.json)
        printLine(job.git()->toText());
    for (const SiteModulePlan &row : job.plan().modules)
        printRow(row, command.json, apply);
    progress.note(summary(job.plan(), apply));
    // In apply mode an unwritten run report returns Failure, overriding whatever the module states
    // would give.
    if (apply) {
        if (job.reportPath().isEmpty()) {
            progress.note(QStringLiteral("Nie można zapisać raportu przebiegu: %1").arg(job.reportError()));
            return CliExit::Failure;
        }
        progress.note(QStringLiteral("Raport przebiegu: %1").arg(job.reportPath()));
    }
    return exitOf(job.plan(), apply);
}

int report(const CliCommand &command, CliProgress &progress)
{
    std::optional<SiteManifest> manifest = loadFolder(command.file, progress);
    if (!manifest)
        return CliExit::BadInput;
    const HandoverReport report = SiteHandover::build(*manifest, SiteRunReport::latest(command.file), SiteGit::read(command.file));
    // The format comes from the extension only: .pdf in any case gives PDF, anything else HTML;
    // parse has already limited it to pdf, html or htm.
    const bool pdf = command.output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    const QString error = pdf ? ReportDocument::savePdf(report, command.output) : ReportDocument::saveHtml(report, command.output);
    if (!error.isEmpty()) {
        progress.note(QStringLiteral("Nie można zapisać raportu %1: %2").arg(command.output, error));
        return CliExit::Failure;
    }
    printLine(QStringLiteral("Raport zapisano w %1.").arg(command.output));
    return CliExit::Success;
}

// Both bounds are inclusive; text that is not an integer, or "0" for --jobs with its 1..64, gives
// nothing.
std::optional<int> number(const QString &text, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

QString CliSiteCommands::help()
{
    return HelpText.arg(Synopsis);
}

CliCommand CliSiteCommands::parse(const QStringList &arguments)
{
    CliCommand command;
    command.name = QStringLiteral("site");
    QCommandLineParser parser;
    // A single dash before a word is read as a long option, so "-jobs 4" works like "--jobs 4"
    // while -o, -h and -v keep their one-letter names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption verboseOption(QStringList{QStringLiteral("v"), QStringLiteral("verbose")});
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), QString(), QStringLiteral("n"));
    const QCommandLineOption onlyFailedOption(QStringLiteral("only-failed"));
    const QCommandLineOption waitOption(QStringLiteral("wait"), QString(), QStringLiteral("ms"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"), QString(), QStringLiteral("ms"));
    const QCommandLineOption outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                          QStringLiteral("plik"));
    parser.addOptions({helpOption, verboseOption, jsonOption, jobsOption, onlyFailedOption, waitOption, timeoutOption, outputOption});
    // QCommandLineParser skips the first entry as the program name, so a placeholder replaces the
    // first argument. An unknown option is named in the message; other errors use the parser's own
    // text, and the help follows either way.
    if (!parser.parse(QStringList{QStringLiteral("kalmo")} + arguments.mid(1))) {
        const QStringList unknown = parser.unknownOptionNames();
        return failed(command, (unknown.isEmpty() ? parser.errorText() : QStringLiteral("Nieznana opcja \"%1\".").arg(unknown.first()))
                                   + QStringLiteral("\n\n") + help());
    }
    command.verbose = parser.isSet(verboseOption);
    // Help returns before the positional checks, so it works without an action or folder.
    if (parser.isSet(helpOption)) {
        command.help = help();
        return command;
    }
    const QStringList positional = parser.positionalArguments();
    // Exactly two positional arguments: the action, then the folder.
    if (positional.size() != 2)
        return failed(command, QStringLiteral("Zła liczba argumentów.\n\n") + help());
    command.siteAction = positional.at(0);
    command.file = positional.at(1);
    const QString &action = command.siteAction;
    if (action != u"plan" && action != u"apply" && action != u"report")
        return failed(command, QStringLiteral("Nieznane polecenie \"site %1\".\n\n").arg(action) + help());
    // only(option, allowed) fails only when the option is given to an action it does not belong
    // to: --json, --wait and --timeout to plan and apply, --jobs and --only-failed to apply, -o to
    // report. Example: "site plan KATALOG --jobs 4" is rejected.
    const auto only = [&](const QCommandLineOption &option, bool allowed) {
        return allowed || !parser.isSet(option);
    };
    const bool runs = action != u"report";
    if (!only(jsonOption, runs) || !only(waitOption, runs) || !only(timeoutOption, runs) || !only(jobsOption, action == u"apply")
        || !only(onlyFailedOption, action == u"apply") || !only(outputOption, action == u"report"))
        return failed(command, QStringLiteral("Ta opcja nie dotyczy \"site %1\".\n\n").arg(action) + help());
    command.json = parser.isSet(jsonOption);
    command.onlyFailed = parser.isSet(onlyFailedOption);
    if (parser.isSet(jobsOption)) {
        // Options left out keep the defaults from CliCommand: 8 jobs, 1500 ms wait, 800 ms
        // timeout.
        const auto jobs = number(parser.value(jobsOption), 1, 64);
        if (!jobs)
            return failed(command, QStringLiteral("--jobs: podaj liczbę 1..64."));
        command.jobs = *jobs;
    }
    if (parser.isSet(waitOption)) {
        const auto wait = number(parser.value(waitOption), 100, 60000);
        if (!wait)
            return failed(command, QStringLiteral("--wait: podaj liczbę milisekund 100..60000."));
        command.waitMs = *wait;
    }
    if (parser.isSet(timeoutOption)) {
        const auto timeout = number(parser.value(timeoutOption), 10, 60000);
        if (!timeout)
            return failed(command, QStringLiteral("--timeout: podaj liczbę milisekund 10..60000."));
        command.timeoutMs = *timeout;
    }
    if (action == u"report") {
        command.output = parser.value(outputOption);
        // section with -1 takes the text after the last dot, lowered, so "Obiekt.PDF" gives "pdf".
        const QString suffix = command.output.section(u'.', -1).toLower();
        if (command.output.isEmpty() || !(suffix == u"pdf" || suffix == u"html" || suffix == u"htm"))
            return failed(command, QStringLiteral("Podaj plik raportu: -o OBIEKT.pdf albo -o OBIEKT.html."));
    }
    return command;
}

// Anything but report runs planOrApply; apply is chosen only by its name, and parse has already
// rejected any other action.
int CliSiteCommands::run(const CliCommand &command, CliProgress &progress)
{
    if (command.siteAction == u"report")
        return report(command, progress);
    return planOrApply(command, progress, command.siteAction == u"apply");
}
