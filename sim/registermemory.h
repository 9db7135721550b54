#pragma once

// Qt
#include <QString>
#include <QList>
// std
#include <array>
#include <optional>
#include <span>
#include <utility>

// The holding registers 40001..49999 of a simulated device. Protocol address a is
// register 40001 + a. Registers never written read 0 and stay out of the dump, so
// a dump shows exactly what the configurator sent.
class RegisterMemory
{
public:
    static constexpr int FirstRegister = 40001;
    static constexpr int LastRegister = 49999;
    static constexpr int Size = LastRegister - FirstRegister + 1;

    static bool contains(int reg) { return reg >= FirstRegister && reg <= LastRegister; }

    quint16 value(int reg) const;
    bool isWritten(int reg) const;
    int writtenCount() const;

    // Writes words to consecutive protocol addresses; a run reaching past the end
    // writes nothing and returns false, as a device refuses it whole.
    bool writeAt(quint16 address, std::span<const quint16> words);
    bool setValue(int reg, quint16 value);
    void clear();

    // The registers this kind of device has (a profile); all of 40001..49999 unless
    // set. A request touching any other register is refused.
    using Range = std::pair<int, int>;
    void setHeldRanges(QList<Range> ranges) { m_held = std::move(ranges); }
    bool holds(int reg) const;
    bool holdsAll(quint16 address, int count) const;
    // "all", "panel" (40001..40999), "relay" (42001..42010), "dali" (43000..43999)
    // or several joined by commas; nothing for an unknown name.
    static std::optional<QList<Range>> profileRanges(const QString &names);

    // Presets registers from "register:value" lines (a .kmx file), as a device
    // that holds a configuration already.
    bool loadFrom(const QString &path, QString *errorText = nullptr);

    // One "register:value" line (CR LF) per written register in ascending order:
    // the configurator's own file format, so a dump can be loaded there.
    QString dumpText() const;
    bool saveTo(const QString &path, QString *errorText = nullptr) const;

private:
    std::array<quint16, Size> m_values{};
    std::array<bool, Size> m_written{};
    QList<Range> m_held;
};
