#include "cp1250text.h"

// Qt
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp1250Text {

namespace {
constexpr char Encoding[] = "windows-1250";

// The characters of the upper half, found by decoding it once. A byte the code
// page leaves undefined decodes to a control character, which is no loss here.
const QSet<QChar> &upperHalf()
{
    static const QSet<QChar> characters = [] {
        QByteArray bytes;
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            bytes.append(char(byte));
        QStringDecoder decoder(Encoding);
        const QString text = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
        return QSet<QChar>(text.begin(), text.end());
    }();
    return characters;
}
} // namespace

bool canEncode(QChar character)
{
    return character.unicode() < 0x80 || upperHalf().contains(character);
}

bool writeFile(const QString &path, const QString &text, QString *error)
{
    QStringEncoder encoder(Encoding);
    QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
    // The encoder marks what it cannot write with SUB; a reader sees "?" instead.
    bytes.replace('\x1A', '?');
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return writeFile(path, text, error);
}

} // namespace Cp1250Text
