#pragma once

// Qt
#include <QtGlobal>

// One DALI control record: ten words, in register order within its block.
struct DaliRecord
{
    static constexpr int Words = 10;

    enum Status : quint16 { Empty = 0, Locked = 1, Active = 2 };

    quint16 id = 0;            // 1..100, the record's own number
    quint16 status = Empty;
    quint16 inputCode = 0;     // bus * 10000 + position * 100 + step
    quint16 delay = 0;         // seconds
    quint16 converterMask = 0; // bit k-1: converter module k
    quint16 controlMode = 0;   // 0 none, 1 all devices, 2 group, 3 device address
    quint16 target = 0;        // group or device address
    quint16 functionKind = 0;  // 0 none, 1 brightness, 2 extra function
    quint16 functionValue = 0;
    quint16 functionValue2 = 0;

    // Word w is also the register offset inside the record's block.
    quint16 word(int w) const;
    void setWord(int w, quint16 value);

    bool operator==(const DaliRecord &) const = default;
};
