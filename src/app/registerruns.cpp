/*
 * Lists the registers the program knows and packs register lists into runs for bulk reads and
 * writes. knownRegisters gathers the panel map's registers, the blind outputs and the DALI
 * records, then sorts them and drops duplicates. group sorts and deduplicates its own copy, then
 * grows the last run while both the gap and the run length allow.
 */
#include "registerruns.h"

#include "dali/dalirecordtable.h"
#include "panel/panelregistermap.h"

// std
#include <algorithm>

namespace RegisterRuns {

QList<int> knownRegisters()
{
    QList<int> registers;
    for (const PanelRegisterMap::Entry &entry : PanelRegisterMap::entries()) {
        // The std::max makes an entry whose lastIndex is below its firstIndex still visit
        // firstIndex once.
        for (int index = entry.firstIndex; index <= std::max(entry.firstIndex, entry.lastIndex); ++index) {
            for (int reg = entry.firstRegister(index); reg <= entry.lastRegister(index); ++reg)
                registers.append(reg);
        }
    }
    for (int reg = 42001; reg <= 42010; ++reg)
        registers.append(reg);
    for (int reg = DaliRecordTable::FirstRegister; reg < DaliRecordTable::FirstRegister + DaliRecordTable::RegisterCount; ++reg)
        registers.append(reg);
    std::sort(registers.begin(), registers.end());
    // Ranges that overlap leave duplicates, which collapse to one entry here.
    registers.erase(std::unique(registers.begin(), registers.end()), registers.end());
    return registers;
}

QList<RegisterRun> group(QList<int> registers, int maxGap, int maxCount)
{
    // Sorting the copy lets callers pass unsorted lists or repeated registers.
    std::sort(registers.begin(), registers.end());
    registers.erase(std::unique(registers.begin(), registers.end()), registers.end());
    QList<RegisterRun> runs;
    for (int reg : std::as_const(registers)) {
        if (!runs.isEmpty()) {
            RegisterRun &run = runs.last();
            // Worked: run {100,3} ends at 102, and reg 105 gives a gap of 2. With maxGap 2 and
            // maxCount 10 the run becomes {100,6}.
            const int gap = reg - run.last() - 1;
            if (gap <= maxGap && reg - run.first + 1 <= maxCount) {
                run.count = reg - run.first + 1;
                continue;
            }
        }
        runs.append({reg, 1});
    }
    return runs;
}

} // namespace RegisterRuns
