/*
 * Turns a site plan into the JSON account of a run and keeps those accounts as files in the site
 * folder's reports subfolder, one compact file per run, named by its UTC time. SiteGit::read asks
 * the git program, through a small helper, for the folder's commit and whether it has uncommitted
 * changes; toJson puts that beside each module's moduleJson entry. latest reads back the file
 * whose name sorts last. notOk picks out of such a report the MACs or ports of the modules that
 * did not end ok.
 */
#include "sitereport.h"

// Qt
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Each git call may block the caller up to this long; a git that takes longer counts as no answer.
constexpr int GitTimeoutMs = 5000;

// Runs git in the folder and returns its standard output. No git on the path, a run past the
// timeout, a crash and a nonzero exit code all give nothing, so callers cannot tell these cases
// apart.
std::optional<QString> git(const QString &folder, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        return std::nullopt;
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("git"), arguments);
    if (!process.waitForFinished(GitTimeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Register number to value, null for one the device did not give.
QJsonObject registersJson(const QMap<int, quint16> &values, const QList<int> &wanted)
{
    QJsonObject object;
    // Keys follow wanted, not values, so a register missing from values still gets a key, with
    // null as its value.
    for (int reg : wanted) {
        const auto it = values.constFind(reg);
        object.insert(QString::number(reg), it == values.constEnd() ? QJsonValue() : QJsonValue(int(it.value())));
    }
    return object;
}

QString addressText(const IPv4Bytes &bytes)
{
    return IPv4Text(bytes);
}

} // namespace

std::optional<SiteGit> SiteGit::read(const QString &folder)
{
    const std::optional<QString> inside = git(folder, {QStringLiteral("rev-parse"), QStringLiteral("--is-inside-work-tree")});
    // Outside a work tree, rev-parse fails or prints something other than true; either way the
    // folder has no git state.
    if (!inside || inside->trimmed() != u"true")
        return std::nullopt;
    SiteGit state;
    // HEAD fails in a repository without commits; the commit then stays empty, and toText shows
    // the no-commits text instead of a hash.
    state.commit = git(folder, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}).value_or(QString()).trimmed();
    // The folder's own files: its run reports are written by every run.
    const std::optional<QString> status = git(
        folder, {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--"), QStringLiteral("."),
                 QStringLiteral(":(exclude)") + SiteRunReport::Folder});
    // A status that could not be read counts as dirty, so an unreadable tree is reported as
    // changed.
    state.dirty = !status || !status->trimmed().isEmpty();
    return state;
}

QString SiteGit::toText() const
{
    // Only the first twelve characters of the hash are shown.
    const QString commitText = commit.isEmpty() ? QStringLiteral("brak zatwierdzeń") : commit.left(12);
    return QStringLiteral("git: %1%2").arg(commitText, dirty ? QStringLiteral(" (zmiany niezatwierdzone)") : QString());
}

QJsonObject SiteRunReport::moduleJson(const SiteModulePlan &row, bool withRun, bool meanings)
{
    QJsonObject object;
    // Serial rows are keyed by port and carry no ip. Network rows always get an ip key, null when
    // the module was not found.
    object.insert(row.serial ? QStringLiteral("port") : QStringLiteral("mac"), row.identity);
    if (!row.serial)
        object.insert(QStringLiteral("ip"), row.found ? row.currentIp() : QJsonValue());
    if (!row.file.isEmpty())
        object.insert(QStringLiteral("file"), row.file);
    object.insert(QStringLiteral("state"), siteStateName(row.state));
    QJsonArray differences;
    for (const SiteDifference &difference : row.differences) {
        QJsonObject entry{
            {QStringLiteral("register"), difference.reg},
            {QStringLiteral("file"), int(difference.file)},
            {QStringLiteral("device"), difference.device ? QJsonValue(int(*difference.device)) : QJsonValue()},
        };
        if (meanings)
            entry.insert(QStringLiteral("meaning"), difference.meaning);
        differences.append(entry);
    }
    object.insert(QStringLiteral("differences"), differences);
    // The settings the module must end with are listed only for folder rows over the network that
    // answered the search.
    if (row.manifestIndex >= 0 && !row.serial && row.found) {
        object.insert(QStringLiteral("wanted"), QJsonObject{{QStringLiteral("ip"), addressText(row.ip)},
                                                            {QStringLiteral("mask"), addressText(row.mask)},
                                                            {QStringLiteral("gateway"), addressText(row.gateway)},
                                                            {QStringLiteral("description"), row.description}});
    }
    if (!row.diagnosis.isEmpty())
        object.insert(QStringLiteral("diagnosis"), row.diagnosis);
    // Without an apply, or when the run part is not asked for, the entry ends with what the plan
    // saw.
    if (!withRun || !row.applied)
        return object;
    // The union of the registers read before and after, ascending as the map's keys are. Both
    // before and after are written over this one list, so a register missing on one side shows as
    // null there: before {10, 11} and after {10} give after {"10": value, "11": null}.
    QMap<int, bool> either;
    for (auto it = row.before.keyBegin(); it != row.before.keyEnd(); ++it)
        either.insert(*it, true);
    for (auto it = row.after.keyBegin(); it != row.after.keyEnd(); ++it)
        either.insert(*it, true);
    const QList<int> registers = either.keys();
    object.insert(QStringLiteral("result"), siteStateName(row.result));
    if (row.addressBefore)
        object.insert(QStringLiteral("addressBefore"), addressText(*row.addressBefore));
    object.insert(QStringLiteral("before"), registersJson(row.before, registers));
    QJsonArray sent;
    for (const WriteRun &run : row.sent) {
        QJsonArray words;
        for (quint16 word : run.words)
            words.append(int(word));
        sent.append(QJsonObject{{QStringLiteral("first"), run.first}, {QStringLiteral("words"), words}});
    }
    object.insert(QStringLiteral("sent"), sent);
    QJsonArray left;
    for (const SiteDifference &difference : row.left)
        left.append(difference.reg);
    // stillDiffering appears only when something still differs, so its absence means the read-back
    // matched the file.
    if (!left.isEmpty())
        object.insert(QStringLiteral("stillDiffering"), left);
    object.insert(QStringLiteral("after"), registersJson(row.after, registers));
    return object;
}

QJsonObject SiteRunReport::toJson(const SiteManifest &manifest, const SitePlan &plan, const std::optional<SiteGit> &git,
                                  const QDateTime &time)
{
    QJsonObject report;
    report.insert(QStringLiteral("site"), manifest.name);
    // Stored in UTC, the same clock that write uses for the file name.
    report.insert(QStringLiteral("time"), time.toUTC().toString(Qt::ISODate));
    if (git) {
        report.insert(QStringLiteral("git"), QJsonObject{{QStringLiteral("commit"), git->commit},
                                                         {QStringLiteral("uncommittedChanges"), git->dirty}});
    }
    QJsonArray modules;
    for (const SiteModulePlan &row : plan.modules)
        modules.append(moduleJson(row, true, false));
    report.insert(QStringLiteral("modules"), modules);
    return report;
}

QString SiteRunReport::write(const QString &folder, const QJsonObject &report, const QDateTime &time, QString &error)
{
    QDir dir(folder);
    // mkpath also succeeds when the folder already exists.
    if (!dir.mkpath(Folder)) {
        error = QStringLiteral("nie można utworzyć katalogu %1").arg(dir.filePath(Folder));
        return QString();
    }
    // Names sort as the runs went; two runs in one millisecond get a number.
    const QString stamp = time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss-zzz"));
    QString path = dir.filePath(Folder + u'/' + stamp + QStringLiteral(".json"));
    // On a clash the number starts at 2 and is padded to two digits, so a second run in the same
    // millisecond is written as <stamp>-02.json.
    for (int n = 2; QFile::exists(path); ++n)
        path = dir.filePath(Folder + u'/' + stamp + QStringLiteral("-%1.json").arg(n, 2, 10, QChar(u'0')));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial report.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return QString();
    }
    // One line: a site of a hundred full configurations is megabytes already.
    file.write(QJsonDocument(report).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        error = file.errorString();
        return QString();
    }
    return path;
}

std::optional<QJsonObject> SiteRunReport::latest(const QString &folder, QString *path)
{
    const QDir dir(QDir(folder).filePath(Folder));
    // Sorted by name, the last unnumbered stamp is the newest, because the stamp runs from the
    // year down to the millisecond.
    const QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return std::nullopt;
    QFile file(dir.filePath(names.last()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    // path is set only when a report is returned.
    if (path)
        *path = file.fileName();
    return document.object();
}

QSet<QString> SiteRunReport::notOk(const QJsonObject &report)
{
    QSet<QString> identities;
    for (const QJsonValue &value : report.value(QStringLiteral("modules")).toArray()) {
        const QJsonObject module = value.toObject();
        // Applied rows are judged by their result, others by their planned state. Unknown modules
        // are left alone by a run and so are never listed.
        const QString result = module.value(QStringLiteral("result")).toString(module.value(QStringLiteral("state")).toString());
        if (result == u"ok" || result == u"unknown")
            continue;
        identities.insert(module.contains(QStringLiteral("port")) ? module.value(QStringLiteral("port")).toString()
                                                                  : module.value(QStringLiteral("mac")).toString());
    }
    return identities;
}
