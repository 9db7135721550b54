#pragma once

// Qt
#include <QByteArray>
#include <QString>

// The panels' 8-bit code page. Texts go to the device one cp1250 byte per
// register; characters the code page lacks become '?', as a Windows ANSI
// conversion would make them.
namespace Cp1250 {

constexpr char Unmappable = '?';

// One byte per character (code point) of the text.
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

} // namespace Cp1250
