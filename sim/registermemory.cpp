/*
 * Holds a fixed block of 16-bit registers numbered from FirstRegister, with a flag per register
 * that marks whether it has been written. writeAt takes zero-based addresses, while setValue takes
 * register numbers and converts them; a register outside the block reads as 0. dumpText lists the
 * written registers as "register:value" lines, saveTo stores that text, and loadFrom reads such
 * lines back. A separate list of held ranges decides what holds accepts.
 */
#include "registermemory.h"

// Qt
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
// std
#include <algorithm>

quint16 RegisterMemory::value(int reg) const
{
    return contains(reg) ? m_values[std::size_t(reg - FirstRegister)] : 0;
}

bool RegisterMemory::isWritten(int reg) const
{
    return contains(reg) && m_written[std::size_t(reg - FirstRegister)];
}

int RegisterMemory::writtenCount() const
{
    return int(std::count(m_written.begin(), m_written.end(), true));
}

bool RegisterMemory::writeAt(quint16 address, std::span<const quint16> words)
{
    // The whole run is rejected, with nothing written, if it would pass the end; e.g. address
    // Size-1 with two words gives Size+1. Summing in size_t keeps address plus count from
    // wrapping.
    if (std::size_t(address) + words.size() > std::size_t(Size))
        return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        m_values[address + i] = words[i];
        m_written[address + i] = true;
    }
    return true;
}

bool RegisterMemory::setValue(int reg, quint16 value)
{
    if (!contains(reg))
        return false;
    const quint16 word[] = {value};
    // E.g. register FirstRegister+5 is stored at address 5; the register is marked written even if
    // the value does not change.
    return writeAt(quint16(reg - FirstRegister), word);
}

void RegisterMemory::clear()
{
    m_values.fill(0);
    // The written flags are reset too, so dumpText returns an empty string afterwards.
    m_written.fill(false);
}

QString RegisterMemory::dumpText() const
{
    QString text;
    for (int i = 0; i < Size; ++i) {
        if (m_written[std::size_t(i)])
            text += QStringLiteral("%1:%2\r\n").arg(FirstRegister + i).arg(m_values[std::size_t(i)]);
    }
    return text;
}

bool RegisterMemory::saveTo(const QString &path, QString *errorText) const
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed save leaves the earlier file as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(dumpText().toLatin1()) < 0 || !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return true;
}

bool RegisterMemory::holds(int reg) const
{
    if (!contains(reg))
        return false;
    // An empty held list means every register in the block is held.
    if (m_held.isEmpty())
        return true;
    return std::any_of(m_held.begin(), m_held.end(),
                       [reg](const Range &range) { return reg >= range.first && reg <= range.second; });
}

bool RegisterMemory::holdsAll(quint16 address, int count) const
{
    for (int i = 0; i < count; ++i) {
        // address is zero-based: address 0 with count 2 checks FirstRegister and FirstRegister+1,
        // and a count of 0 returns true.
        if (!holds(FirstRegister + address + i))
            return false;
    }
    return true;
}

std::optional<QList<RegisterMemory::Range>> RegisterMemory::profileRanges(const QString &names)
{
    QList<Range> ranges;
    // Names are comma-separated and empty parts are skipped. One unknown name fails the whole
    // list, as does a list with no names at all, such as ",". Ranges may overlap.
    for (const QString &name : names.split(u',', Qt::SkipEmptyParts)) {
        if (name == u"all")
            ranges.append({FirstRegister, LastRegister});
        else if (name == u"panel")
            ranges.append({40001, 40999});
        else if (name == u"relay")
            ranges.append({42001, 42010});
        else if (name == u"dali")
            ranges.append({43000, 43999});
        else
            return std::nullopt;
    }
    if (ranges.isEmpty())
        return std::nullopt;
    return ranges;
}

bool RegisterMemory::loadFrom(const QString &path, QString *errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    static const QRegularExpression line(QStringLiteral("^(\\d+):(\\d+)$"));
    while (!file.atEnd()) {
        // Trimming lets the CRLF lines of dumpText match. Lines that do not match are skipped, and
        // setValue drops registers outside the block. A value above 65535 is cut by the cast, e.g.
        // 70000 becomes 4464. Registers not in the file keep their values, and the load returns
        // true even when no line matched.
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(file.readLine()).trimmed());
        if (match.hasMatch())
            setValue(match.captured(1).toInt(), quint16(match.captured(2).toUInt()));
    }
    return true;
}
