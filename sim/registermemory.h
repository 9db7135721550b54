#pragma once

// Qt
#include <QString>
// std
#include <array>
#include <span>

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

    // One "register:value" line (CR LF) per written register in ascending order:
    // the configurator's own file format, so a dump can be loaded there.
    QString dumpText() const;
    bool saveTo(const QString &path, QString *errorText = nullptr) const;

private:
    std::array<quint16, Size> m_values{};
    std::array<bool, Size> m_written{};
};
