/*
 * Assembles one HandoverReport for a whole site from the manifest, the optional last-run JSON and
 * the optional git state. It adds a site section, then a numbered module table merged with
 * last-run results by module identity, then an account of the last run. Finally, for each module
 * that carries registers, it appends the sections of the single-module report, each title prefixed
 * with the module's label. Without a last run, the table carries no run notes and the run section
 * holds one explanatory line.
 */
#include "sitehandover.h"

#include "base/clock.h"
#include "lan/ipv4text.h"

// Qt
#include <QDir>
#include <QHash>
#include <QJsonArray>

namespace {

// An absent address prints as "bez zmian" instead of a number.
QString addressText(const std::optional<IPv4Bytes> &address)
{
    return address ? IPv4Text(*address) : QStringLiteral("bez zmian");
}

// A serial module is labelled by its port. Any other module is labelled by its MAC, plus the
// trimmed description when that is not blank.
QString moduleLabel(const SiteModule &module)
{
    if (module.isSerial())
        return QStringLiteral("Urządzenie na porcie %1").arg(module.port);
    QString label = QStringLiteral("Moduł %1").arg(module.mac);
    if (module.description && !module.description->trimmed().isEmpty())
        label += QStringLiteral(" (%1)").arg(module.description->trimmed());
    return label;
}

} // namespace

HandoverReport SiteHandover::build(const SiteManifest &manifest, const std::optional<QJsonObject> &lastRun,
                                   const std::optional<SiteGit> &git)
{
    HandoverReport report;
    // dirName gives only the last folder component. The full absolute path appears in the site
    // section below.
    report.header.source = QDir(manifest.folder).dirName();

    HandoverSection site{QStringLiteral("Obiekt"), {}};
    site.lines << QStringLiteral("Nazwa: %1").arg(manifest.name.isEmpty() ? QStringLiteral("(bez nazwy)") : manifest.name);
    site.lines << QStringLiteral("Folder: %1").arg(QDir(manifest.folder).absolutePath());
    site.lines << QStringLiteral("Modułów w folderze: %1").arg(manifest.modules.size());
    if (git)
        site.lines << git->toText();
    report.sections << site;

    // Each run entry is keyed by its "port" when it has one, otherwise by its "mac". The table
    // looks modules up by identity(), and a later entry with the same key replaces an earlier one.
    QHash<QString, QJsonObject> results;
    if (lastRun) {
        for (const QJsonValue &value : lastRun->value(QStringLiteral("modules")).toArray()) {
            const QJsonObject module = value.toObject();
            results.insert(module.value(module.contains(QStringLiteral("port")) ? QStringLiteral("port") : QStringLiteral("mac")).toString(),
                           module);
        }
    }
    HandoverSection table{QStringLiteral("Moduły obiektu"), {}};
    for (int i = 0; i < manifest.modules.size(); ++i) {
        const SiteModule &module = manifest.modules[i];
        // Numbering starts at 1: the first module prints as "1. …".
        QString line = QStringLiteral("%1. %2").arg(i + 1).arg(moduleLabel(module));
        if (!module.isSerial()) {
            line += QStringLiteral(": adres %1, maska %2, brama %3")
                        .arg(addressText(module.ip), addressText(module.mask), addressText(module.gateway));
        }
        line += module.file.isEmpty() ? QStringLiteral("; bez pliku konfiguracji") : QStringLiteral("; plik %1").arg(module.file);
        // A missing key yields an empty object. With a last run present, such a module is marked
        // as skipped in that run. With no last run, nothing is appended.
        const QJsonObject result = results.value(module.identity());
        if (!result.isEmpty())
            line += QStringLiteral("; ostatni przebieg: %1").arg(result.value(QStringLiteral("result")).toString(
                result.value(QStringLiteral("state")).toString()));
        else if (lastRun)
            line += QStringLiteral("; w ostatnim przebiegu pominięty");
        table.lines << line;
    }
    report.sections << table;

    HandoverSection run{QStringLiteral("Ostatni przebieg"), {}};
    if (!lastRun) {
        run.lines << QStringLiteral("Folder nie ma jeszcze raportu przebiegu (kalmo site apply).");
    } else {
        run.lines << QStringLiteral("Czas: %1").arg(lastRun->value(QStringLiteral("time")).toString());
        const QJsonObject runGit = lastRun->value(QStringLiteral("git")).toObject();
        if (!runGit.isEmpty()) {
            // Only the first 12 characters of the commit are shown. The note about uncommitted
            // changes is added only when that flag is true.
            run.lines << QStringLiteral("git: %1%2").arg(runGit.value(QStringLiteral("commit")).toString().left(12),
                                                         runGit.value(QStringLiteral("uncommittedChanges")).toBool()
                                                             ? QStringLiteral(" (zmiany niezatwierdzone)")
                                                             : QString());
        }
        for (const QJsonValue &value : lastRun->value(QStringLiteral("modules")).toArray()) {
            const QJsonObject module = value.toObject();
            // A run entry is named by its "mac", or by its "port" when it has no mac.
            const QString who = module.value(QStringLiteral("mac")).toString(module.value(QStringLiteral("port")).toString());
            const QString result = module.value(QStringLiteral("result")).toString(module.value(QStringLiteral("state")).toString());
            QString line = QStringLiteral("%1: %2").arg(who, result);
            // This counts the entries of the "sent" array. When it is absent or empty, no count is
            // added.
            const int sent = int(module.value(QStringLiteral("sent")).toArray().size());
            if (sent > 0)
                line += QStringLiteral(", zapisów: %1").arg(sent);
            const QString diagnosis = module.value(QStringLiteral("diagnosis")).toString();
            if (!diagnosis.isEmpty())
                line += QStringLiteral(" — ") + diagnosis;
            run.lines << line;
        }
    }
    report.sections << run;

    // Modules without registers get no detail sections. For each remaining module a single report
    // is built and only its sections are taken over; its header is not copied into the site
    // report.
    for (const SiteModule &module : manifest.modules) {
        if (!module.registers)
            continue;
        HandoverHeader header;
        header.source = module.file;
        header.module = module.isSerial() ? module.port : module.mac + (module.ip ? QStringLiteral(", ") + IPv4Text(*module.ip) : QString());
        header.created = Clock::now();
        const HandoverReport single = HandoverReport::build(*module.registers, header);
        // The section is copied by value so its title can be prefixed without touching the single
        // report.
        for (HandoverSection section : single.sections) {
            section.title = moduleLabel(module) + QStringLiteral(" — ") + section.title;
            report.sections << section;
        }
    }
    return report;
}
