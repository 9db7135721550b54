/*
 * Runs the command-line commands. upload, read, verify, write and report are handled here; the LAN
 * and site commands are passed on. Each command loads the file or opens the link it needs, talks
 * to the device through a CliSession's RegisterWriteService, reports through CliProgress and
 * returns a CliExit status. Device reads go through DeviceReadJob and comparisons through
 * DeviceComparison, which upload, read and verify share.
 */
#include "clicommands.h"

#include "app/devicecomparison.h"
#include "app/devicereadjob.h"
#include "app/registermeaning.h"
#include "app/registerruns.h"
#include "cli/cliexit.h"
#include "cli/clilancommands.h"
#include "cli/clioutput.h"
#include "cli/cliprogress.h"
#include "cli/clisession.h"
#include "cli/clisitecommands.h"
#include "config/configfilestorage.h"
#include "config/registerimage.h"
#include "dali/dalirecordtable.h"
#include "dali/daliupload.h"
#include "panel/panelregistermap.h"
#include "report/reportdocument.h"

// Qt
#include <QFileInfo>

namespace {

// The most registers that one write run may hold when upload groups its settings.
constexpr int MaxWriteRun = 123;

bool isDaliRegister(int reg)
{
    // A half-open range: FirstRegister up to, but not including, FirstRegister + RegisterCount.
    return reg >= DaliRecordTable::FirstRegister && reg < DaliRecordTable::FirstRegister + DaliRecordTable::RegisterCount;
}

// Loads a configuration file into a cleared image; says why not on failure.
bool loadFile(const QString &path, RegisterImage &image, CliProgress &progress)
{
    // A missing path or a directory is reported before any parsing is tried.
    if (!QFileInfo(path).isFile()) {
        progress.note(QStringLiteral("Nie ma pliku %1.").arg(path));
        return false;
    }
    QString error;
    if (!ConfigFileStorage::loadImageFile(image, path, &error)) {
        progress.note(QStringLiteral("Nie można odczytać pliku %1: %2").arg(path, error));
        return false;
    }
    return true;
}

// Reads the registers with progress; the job's result.
DeviceReadJob::Result readDevice(RegisterWriteService &writer, DeviceReadJob &job, const QList<int> &registers,
                                 CliProgress &progress)
{
    // The lambda holds progress by reference; the job is local to the caller and ends before
    // progress does.
    QObject::connect(&job, &DeviceReadJob::progress, &job, [&progress](int run, int runs) {
        progress.step(QStringLiteral("Odczyt"), run, runs);
    });
    const DeviceReadJob::Result result = job.run(registers);
    progress.finish();
    // Only NoReply gets a note here; other results that are not Done return without one.
    if (result == DeviceReadJob::Result::NoReply)
        progress.note(QStringLiteral("Brak odpowiedzi z modułu !") + (job.failure().isEmpty() ? QString() : u'\n' + job.failure()));
    return result;
}

QString valueText(std::optional<quint16> value)
{
    // A register the device did not return prints as "brak rejestru".
    return value ? QString::number(*value) : QStringLiteral("brak rejestru");
}

// Compares the image's registers with the device: prints every difference and
// returns the exit status.
int compareWithDevice(RegisterWriteService &writer, const RegisterImage &image, CliProgress &progress)
{
    // Reads exactly the registers the image holds.
    const QList<int> registers = DeviceComparison::heldRegisters(image);
    DeviceReadJob job(writer);
    if (readDevice(writer, job, registers, progress) != DeviceReadJob::Result::Done)
        return CliExit::NoConfirmation;
    const QList<RegisterDifference> differences = DeviceComparison::compare(image, registers, job.values());
    for (const RegisterDifference &difference : differences) {
        // One tab-separated line per difference: register, meaning, file value, device value.
        printLine(QStringLiteral("%1\t%2\t%3\t%4")
                      .arg(difference.reg)
                      .arg(RegisterMeaning(difference.reg), QString::number(difference.image), valueText(difference.device)));
    }
    if (differences.isEmpty()) {
        progress.note(QStringLiteral("Urządzenie ma to samo co plik (rejestrów: %1).").arg(registers.size()));
        return CliExit::Success;
    }
    progress.note(QStringLiteral("Rejestrów różnych: %1 z %2.").arg(differences.size()).arg(registers.size()));
    return CliExit::Differences;
}

// The registers of the file other than the DALI table, as confirmed runs. The
// restart command (40158) is a command, not a setting: a file that holds it does
// not restart the panel on every upload.
QList<RegisterRun> settingRuns(const RegisterImage &image)
{
    const int restart = PanelRegisterMap::registerOf(PanelRegisterMap::Field::Restart);
    QList<int> registers;
    for (int reg : DeviceComparison::heldRegisters(image)) {
        // Also leaves out RegisterImage::FirstRegister itself and everything below it.
        if (!isDaliRegister(reg) && reg != restart && reg > RegisterImage::FirstRegister)
            registers << reg;
    }
    // With a maxGap of 0, runs cover only consecutive registers, so no register the file lacks is
    // ever written. Worked: 40001, 40002 and 40004 become {40001,2} and {40004,1}.
    return RegisterRuns::group(registers, 0, MaxWriteRun);
}

int upload(const CliCommand &command, CliProgress &progress)
{
    RegisterImage image;
    if (!loadFile(command.file, image, progress))
        return CliExit::BadInput;
    bool hasRecords = false;
    // Stops at the first DALI register the image holds.
    for (int reg = DaliRecordTable::FirstRegister; reg < DaliRecordTable::FirstRegister + DaliRecordTable::RegisterCount && !hasRecords; ++reg)
        hasRecords = image.holdsValue(reg);
    // In DALI-only mode no setting runs are built at all.
    const QList<RegisterRun> runs = command.daliOnly ? QList<RegisterRun>() : settingRuns(image);
    if (command.daliOnly && !hasRecords) {
        progress.note(QStringLiteral("Plik %1 nie ma rekordów DALI: nic nie wysłano.").arg(command.file));
        return CliExit::BadInput;
    }
    // The file is bad input only when it has neither settings nor records.
    if (runs.isEmpty() && !hasRecords) {
        progress.note(QStringLiteral("Plik %1 nie ma żadnych ustawień: nic nie wysłano.").arg(command.file));
        return CliExit::BadInput;
    }
    // The note appears only when settings are being sent.
    if (image.holdsValue(PanelRegisterMap::registerOf(PanelRegisterMap::Field::Restart)) && !command.daliOnly)
        progress.note(QStringLiteral("Rejestr 40158 (ponowne uruchomienie) pominięto: to polecenie, nie ustawienie."));

    // All file checks come first, so bad input never opens a link.
    CliSession session(progress);
    if (!session.open(command.link, command.timeoutMs))
        return CliExit::NoLink;
    RegisterWriteService &writer = session.writer();

    int written = 0;
    // Each run is one confirmed write. The first failure ends the upload with NoConfirmation, and
    // the runs sent before it stay on the device.
    for (int i = 0; i < runs.size(); ++i) {
        progress.step(QStringLiteral("Ustawienia"), i + 1, int(runs.size()));
        const RegisterRun &run = runs.at(i);
        QList<quint16> words;
        for (int reg = run.first; reg <= run.last(); ++reg)
            words << image.value(reg);
        if (!writer.WriteRegisters(quint16(run.first), words)) {
            progress.finish();
            return CliExit::NoConfirmation;
        }
        // Counts the registers of confirmed setting runs.
        written += run.count;
    }
    progress.finish();

    if (hasRecords) {
        // Without records in the file the device's own stay: an empty table
        // would wipe them.
        DaliRecordTable records;
        records.LoadDaliRecords(image);
        DaliUploadJob job(records, image, writer);
        QObject::connect(&job, &DaliUploadJob::progress, &job, [&progress](int run, int runs) {
            progress.step(QStringLiteral("Rekordy DALI"), run, runs);
        });
        const bool ok = job.run();
        progress.finish();
        if (!ok) {
            progress.note(DaliUploadJob::failureText(job.failedRun()));
            return CliExit::NoConfirmation;
        }
        // Records count as the full table size.
        written += DaliRecordTable::RegisterCount;
    } else {
        progress.note(QStringLiteral("Plik nie ma rekordów DALI: tablica w urządzeniu bez zmian."));
    }
    printLine(QStringLiteral("Wysłano rejestrów: %1.").arg(written));

    if (!command.verify)
        return CliExit::Success;
    // A DALI-only check fills every register of the table from image.value and compares only
    // those.
    if (command.daliOnly) {
        RegisterImage records;
        for (int reg = DaliRecordTable::FirstRegister; reg < DaliRecordTable::FirstRegister + DaliRecordTable::RegisterCount; ++reg)
            records.set(reg, image.value(reg));
        return compareWithDevice(writer, records, progress);
    }
    // A full check compares the registers that were held: the restart register and those at or
    // below FirstRegister are left out, and DALI registers are kept.
    RegisterImage checked;
    for (int reg : DeviceComparison::heldRegisters(image)) {
        if (reg != PanelRegisterMap::registerOf(PanelRegisterMap::Field::Restart) && reg > RegisterImage::FirstRegister)
            checked.set(reg, image.value(reg));
    }
    return compareWithDevice(writer, checked, progress);
}

int read(const CliCommand &command, CliProgress &progress)
{
    CliSession session(progress);
    if (!session.open(command.link, command.timeoutMs))
        return CliExit::NoLink;
    DeviceReadJob job(session.writer());
    // Scans every known register. Runs the device refuses are noted but are not fatal.
    if (readDevice(session.writer(), job, RegisterRuns::knownRegisters(), progress) != DeviceReadJob::Result::Done)
        return CliExit::NoConfirmation;
    for (const RegisterRun &run : job.refused())
        progress.note(QStringLiteral("Urządzenie nie ma rejestrów %1..%2.").arg(run.first).arg(run.last()));
    RegisterImage image;
    // Only the values the device returned go into the saved file.
    for (auto it = job.values().constBegin(); it != job.values().constEnd(); ++it)
        image.set(it.key(), it.value());
    const QString error = ConfigFileStorage::saveImageFile(image, command.output);
    if (!error.isEmpty()) {
        progress.note(QStringLiteral("Nie można zapisać pliku %1: %2").arg(command.output, error));
        return CliExit::Failure;
    }
    printLine(QStringLiteral("Odczytano rejestrów: %1, zapisano w %2.").arg(job.values().size()).arg(command.output));
    return CliExit::Success;
}

int verify(const CliCommand &command, CliProgress &progress)
{
    RegisterImage image;
    if (!loadFile(command.file, image, progress))
        return CliExit::BadInput;
    RegisterImage checked;
    for (int reg : DeviceComparison::heldRegisters(image)) {
        // The same floor as upload: FirstRegister and the registers below it are not compared.
        if (reg > RegisterImage::FirstRegister)
            checked.set(reg, image.value(reg));
    }
    // A file with nothing above the floor is bad input, found before any link is opened.
    if (DeviceComparison::heldRegisters(checked).isEmpty()) {
        progress.note(QStringLiteral("Plik %1 nie ma żadnych ustawień do porównania.").arg(command.file));
        return CliExit::BadInput;
    }
    CliSession session(progress);
    if (!session.open(command.link, command.timeoutMs))
        return CliExit::NoLink;
    return compareWithDevice(session.writer(), checked, progress);
}

int write(const CliCommand &command, CliProgress &progress)
{
    CliSession session(progress);
    if (!session.open(command.link, command.timeoutMs))
        return CliExit::NoLink;
    // Always a confirmed run, a single register too: a script must know.
    if (!session.writer().WriteRegisters(quint16(command.firstRegister), command.values))
        return CliExit::NoConfirmation;
    // Worked: a first register of 40010 with three values reports 40010..40012; one value reports
    // a single register.
    const int last = command.firstRegister + int(command.values.size()) - 1;
    printLine(last == command.firstRegister ? QStringLiteral("Zapisano rejestr %1.").arg(command.firstRegister)
                                            : QStringLiteral("Zapisano rejestry %1..%2.").arg(command.firstRegister).arg(last));
    return CliExit::Success;
}

int report(const CliCommand &command, CliProgress &progress)
{
    RegisterImage image;
    if (!loadFile(command.file, image, progress))
        return CliExit::BadInput;
    HandoverHeader header;
    // Only the file name, not its folder, goes into the header.
    header.source = QFileInfo(command.file).fileName();
    const HandoverReport report = HandoverReport::build(image, header);
    // A name ending in .pdf, in any case, gives a PDF; any other name gets HTML.
    const bool pdf = command.output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    const QString error = pdf ? ReportDocument::savePdf(report, command.output)
                              : ReportDocument::saveHtml(report, command.output);
    if (!error.isEmpty()) {
        progress.note(QStringLiteral("Nie można zapisać raportu %1: %2").arg(command.output, error));
        return CliExit::Failure;
    }
    printLine(QStringLiteral("Raport zapisano w %1.").arg(command.output));
    return CliExit::Success;
}

} // namespace

int CliCommands::run(const CliCommand &command, CliProgress &progress)
{
    const QString &name = command.name;
    // Names match exactly and are case-sensitive.
    if (name == u"discover")
        return CliLanCommands::discover(command, progress);
    if (name == u"set-ip")
        return CliLanCommands::setIp(command, progress);
    if (name == u"upload")
        return upload(command, progress);
    if (name == u"read")
        return read(command, progress);
    if (name == u"verify")
        return verify(command, progress);
    if (name == u"write")
        return write(command, progress);
    if (name == u"report")
        return report(command, progress);
    if (name == u"site")
        return CliSiteCommands::run(command, progress);
    // An unknown command name is bad input.
    return CliExit::BadInput;
}
