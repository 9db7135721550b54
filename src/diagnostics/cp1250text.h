#pragma once

// Qt
#include <QString>
#include <QStringList>

// Files the recorder and the support report write are 8-bit text in code page
// 1250, the encoding the modules and their installers use.
namespace Cp1250Text {

// True when the character has a byte in code page 1250.
bool canEncode(QChar character);

// Writes the text through a temporary file that replaces the old one only when
// complete; a character code page 1250 lacks becomes "?". False with the reason
// in error when the file cannot be written.
bool writeFile(const QString &path, const QString &text, QString *error);

// Each line ended by CR LF.
bool writeLines(const QString &path, const QStringList &lines, QString *error);

} // namespace Cp1250Text
