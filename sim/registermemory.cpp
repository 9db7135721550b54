#include "registermemory.h"

// Qt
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
    return writeAt(quint16(reg - FirstRegister), word);
}

void RegisterMemory::clear()
{
    m_values.fill(0);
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
    if (!file.open(QIODevice::WriteOnly) || file.write(dumpText().toLatin1()) < 0 || !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return true;
}
