#pragma once

// Qt
#include <QString>

// The program's identity, kept in one place for the title bar and the about box.
namespace ProgramInfo {

inline const QString ApplicationTitle = QStringLiteral("KALMO X Konfigurator");
inline const QString ProgramVersion = QStringLiteral("3.6.4");

// "KALMO X Konfigurator v.3.6.4"
inline QString versionedTitle() { return ApplicationTitle + QStringLiteral(" v.") + ProgramVersion; }

} // namespace ProgramInfo
