#pragma once

// Qt
#include <QtGlobal>
// std
#include <vector>

// The program's memory of register values, one entry for every register number
// 40000..49999. It is not a mirror of the device: only the configuration file,
// the DALI records and the blind assignment put values into it.
class RegisterImage
{
public:
    static constexpr int FirstRegister = 40000;
    static constexpr int LastRegister = 49999;
    static constexpr int Count = LastRegister - FirstRegister + 1;

    // Flag 0: no value held. The image only ever stores 2, but any other
    // non-zero flag is read as holding a value too.
    static constexpr quint16 HoldsValue = 2;

    struct Entry
    {
        quint16 flag = 0;
        quint16 value = 0;

        bool operator==(const Entry &) const = default;
    };

    RegisterImage();

public: // the image
    static bool contains(int reg) { return reg >= FirstRegister && reg <= LastRegister; }

    void ClearRegisterImage();

    // Registers outside the image are ignored: there is nowhere to keep them.
    void set(int reg, quint16 value);
    // A register outside the image reads as holding nothing.
    Entry entry(int reg) const;
    bool holdsValue(int reg) const { return entry(reg).flag != 0; }
    quint16 value(int reg) const { return entry(reg).value; }

private:
    std::vector<Entry> m_entries;
};
