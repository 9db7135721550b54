#pragma once

// Qt
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

class QIODevice;
class RegisterImage;

// The ".kmx" configuration file: one "register:value" line per register that
// the image holds, in ascending order, each ended by CR LF. Reading is lenient:
// anything that is not a plain line of digits and colons is skipped silently.
namespace ConfigFile {

inline constexpr QStringView Extension = u".kmx";

// Only digits and colons, with at least one colon.
bool IsConfigLine(QStringView line);
// Stores the value when the register lies in the image. Texts that are not
// decimal integers leave the image as it was; both numbers are cut to 16 bits.
void ApplyConfigLine(RegisterImage &image, QStringView registerText, QStringView valueText);
// One line as read from a file. Empty pieces between colons are dropped; a line
// left with fewer than two pieces is skipped like any other invalid line.
// Returns whether the line was applied.
bool applyLine(RegisterImage &image, QStringView line);

// The whole file as the program writes it.
QByteArray writeImage(const RegisterImage &image);
// Every line of a file's text; lines may end in CR LF, LF or CR, and the last
// one needs no line end.
void applyText(RegisterImage &image, QByteArrayView text);
// Reads the device to its end, applying each complete line as it comes. On a
// read error the lines before it stay applied, the broken tail is dropped and
// the result is false. A zero byte ends the reading the same way, with notText
// set: the file is not text at all. Lines over 64 KiB are skipped unread.
bool readImage(RegisterImage &image, QIODevice &device, bool *notText = nullptr);

} // namespace ConfigFile
