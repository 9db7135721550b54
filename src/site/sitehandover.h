#pragma once

#include "report/handoverreport.h"
#include "site/sitemanifest.h"
#include "site/sitereport.h"

// Qt
#include <QJsonObject>
// std
#include <optional>

// One handover report of a whole site: the site and its git state, a table of
// its modules with how the last run left them, that run's account, then each
// module's sections as the single-module report has them.
namespace SiteHandover {
HandoverReport build(const SiteManifest &manifest, const std::optional<QJsonObject> &lastRun,
                     const std::optional<SiteGit> &git);
} // namespace SiteHandover
