#pragma once

#include "site/siteplan.h"

// Qt
#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QString>
// std
#include <optional>

// Where the site folder stands in git: the commit and whether files of the
// folder were changed since (its reports aside). Read with the git program; no
// git or no work tree: nothing.
struct SiteGit
{
    QString commit;
    bool dirty = false;

    static std::optional<SiteGit> read(const QString &folder);
    // "git: 1a2b3c4 (zmiany niezatwierdzone)" and the like.
    QString toText() const;
};

// The account of a site run as DIR/reports/<time>.json: per module what it held
// before, what was sent, what it holds after, how it ended and why.
namespace SiteRunReport {

inline const QString Folder = QStringLiteral("reports");

// A module as scripts read it; the run report leaves the registers' meanings
// out (they are the program's, not the run's, and a full site has thousands).
QJsonObject moduleJson(const SiteModulePlan &row, bool withRun, bool meanings = true);
QJsonObject toJson(const SiteManifest &manifest, const SitePlan &plan, const std::optional<SiteGit> &git,
                   const QDateTime &time);
// Writes the report; returns its path, or an empty string with error set.
QString write(const QString &folder, const QJsonObject &report, const QDateTime &time, QString &error);
// The newest report of the folder, if any (its path in path).
std::optional<QJsonObject> latest(const QString &folder, QString *path = nullptr);
// The modules of the folder a report lists as not ok (MAC or port).
QSet<QString> notOk(const QJsonObject &report);

} // namespace SiteRunReport
