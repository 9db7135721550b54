#pragma once

// Qt
#include <QList>

// Registers gathered into runs for reading or writing, as pure functions.
struct RegisterRun
{
    int first = 0;
    int count = 0;

    int last() const { return first + count - 1; }
    bool operator==(const RegisterRun &) const = default;
};

namespace RegisterRuns {

// The registers this program knows a device may hold: every register of the
// panel register map, the blind outputs 42001..42010 and the DALI records
// 43000..43999, ascending.
QList<int> knownRegisters();

// Ascending registers into as few runs as fit: a run grows over a gap of at most
// maxGap registers it would otherwise skip, and never past maxCount registers.
// Registers in a gap are read (or rewritten with what they hold) along the way.
QList<RegisterRun> group(QList<int> registers, int maxGap, int maxCount);

} // namespace RegisterRuns
