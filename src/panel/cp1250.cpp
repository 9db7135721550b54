/*
 * Converts text to and from the panels' 8-bit code page, one byte per character. ASCII is copied
 * as it is. Each other character is encoded on its own, and one that fails or yields anything but
 * exactly one byte becomes Unmappable. Without a converter, encoding marks every non-ASCII
 * character Unmappable, decoding reads the bytes as Latin-1, and a warning is logged once.
 */
#include "cp1250.h"

// Qt
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QStringEncoder>

Q_LOGGING_CATEGORY(lcPanelText, "kalmo.panel", QtInfoMsg)

namespace {

const char *const CodePage = "windows-1250";

void warnOnce()
{
    // The flag persists across calls, so the warning is logged at most once per run.
    static bool warned = false;
    if (!warned)
        qCWarning(lcPanelText) << "no converter for" << CodePage << "- only ASCII is sent as is";
    warned = true;
}

} // namespace

QByteArray Cp1250::encode(const QString &text)
{
    QByteArray bytes;
    const QList<uint> codePoints = text.toUcs4();
    // The output has exactly one byte per code point, so this reserve is exact.
    bytes.reserve(codePoints.size());
    for (const uint codePoint : codePoints) {
        if (codePoint < 0x80) {
            bytes.append(char(codePoint));
            continue;
        }
        // Character by character, so an unmappable one cannot shift the rest and
        // a genuine U+001A is not mistaken for the converter's substitute.
        QStringEncoder encoder(CodePage, QStringConverter::Flag::Stateless);
        if (!encoder.isValid()) {
            warnOnce();
            bytes.append(Unmappable);
            continue;
        }
        const char32_t single[1] = {char32_t(codePoint)};
        const QByteArray one = encoder.encode(QString::fromUcs4(single, 1));
        bytes.append(encoder.hasError() || one.size() != 1 ? Unmappable : one.at(0));
    }
    return bytes;
}

QString Cp1250::decode(const QByteArray &bytes)
{
    QStringDecoder decoder(CodePage);
    if (!decoder.isValid()) {
        warnOnce();
        // Without the code page, bytes above 0x7F are read as Latin-1.
        return QString::fromLatin1(bytes);
    }
    return decoder.decode(bytes);
}
