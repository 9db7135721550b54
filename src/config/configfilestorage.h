#pragma once

// Qt
#include <QString>

class RegisterImage;

// The configuration file on disk. A save goes to a temporary file that replaces
// the chosen one only when it is complete, so a failed save leaves the file the
// user had there whole.
namespace ConfigFileStorage {

// Returns an empty text on success, else the error's own text.
QString saveImageFile(const RegisterImage &image, const QString &path);

// Applies the file's lines to the image (which the caller cleared). Returns false
// when the file could not be opened or a read failed; the lines read before the
// failure stay applied.
// notText is set when the file turned out not to be text (a zero byte in it).
bool loadImageFile(RegisterImage &image, const QString &path, QString *error = nullptr, bool *notText = nullptr);

} // namespace ConfigFileStorage
