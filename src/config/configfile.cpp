#include "configfile.h"

#include "registerimage.h"

// Qt
#include <QIODevice>
#include <QString>

namespace {

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Most lines of a file that is not a configuration fail here, before any text
// is made of them.
bool onlyDigitsAndColons(QByteArrayView line)
{
    for (const char c : line) {
        if (c != ':' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

// No line the program writes comes near this; a longer one is skipped without
// being held, so a file of one endless line costs no more memory than any other.
constexpr qsizetype MaxLineLength = 64 * 1024;

// Applies the lines of text that are followed by a line end; returns where the
// unfinished rest begins.
qsizetype applyCompleteLines(RegisterImage &image, QByteArrayView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineEnd(text[i]))
            continue;
        if (i > start && onlyDigitsAndColons(text.sliced(start, i - start)))
            ConfigFile::applyLine(image, QString::fromLatin1(text.sliced(start, i - start)));
        start = i + 1;
    }
    return start;
}

} // namespace

bool ConfigFile::IsConfigLine(QStringView line)
{
    if (!line.contains(u':'))
        return false;
    for (const QChar c : line) {
        if (c != u':' && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

void ConfigFile::ApplyConfigLine(RegisterImage &image, QStringView registerText, QStringView valueText)
{
    bool ok = false;
    const quint16 reg = quint16(registerText.toInt(&ok, 10));
    if (!ok)
        return;
    const bool bad = !RegisterImage::contains(reg);
    const quint16 value = quint16(valueText.toInt(&ok, 10));
    if (!ok)
        return;
    if (!bad)
        image.set(reg, value);
}

bool ConfigFile::applyLine(RegisterImage &image, QStringView line)
{
    if (!IsConfigLine(line))
        return false;
    const QList<QStringView> pieces = line.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return false;
    ApplyConfigLine(image, pieces[0], pieces[1]);
    return true;
}

QByteArray ConfigFile::writeImage(const RegisterImage &image)
{
    QByteArray text;
    text.reserve(RegisterImage::Count * 14);
    for (int reg = RegisterImage::FirstRegister; reg <= RegisterImage::LastRegister; ++reg) {
        const RegisterImage::Entry entry = image.entry(reg);
        if (entry.flag == 0)
            continue;
        text.append(QByteArray::number(reg)).append(':').append(QByteArray::number(entry.value)).append("\r\n");
    }
    return text;
}

void ConfigFile::applyText(RegisterImage &image, QByteArrayView text)
{
    const qsizetype rest = applyCompleteLines(image, text);
    if (rest < text.size())
        applyLine(image, QString::fromLatin1(text.sliced(rest)));
}

bool ConfigFile::readImage(RegisterImage &image, QIODevice &device, bool *notText)
{
    if (notText)
        *notText = false;
    QByteArray pending;
    bool skipping = false; // inside a line too long to be one of ours
    char chunk[16384];
    for (;;) {
        const qint64 got = device.read(chunk, sizeof chunk);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        QByteArrayView fresh(chunk, got);
        // No text file holds a zero byte: whatever this is, reading on would only
        // pick digits out of it.
        if (fresh.contains('\0')) {
            if (notText)
                *notText = true;
            return false;
        }
        if (skipping) {
            qsizetype end = 0;
            while (end < fresh.size() && !isLineEnd(fresh[end]))
                ++end;
            if (end == fresh.size())
                continue;
            fresh = fresh.sliced(end);
            skipping = false;
        }
        pending.append(fresh.data(), fresh.size());
        pending.remove(0, applyCompleteLines(image, pending));
        if (pending.size() > MaxLineLength) {
            pending.clear();
            skipping = true;
        }
    }
    if (!skipping)
        applyText(image, pending);
    return true;
}
