#pragma once

#include "panel/panelcommand.h"

// The two pages that assign the device's ten outputs to roller blinds:
// "Rolety", where the outputs of each blind are ticked and saved at once, and
// "Rolety2", where each click writes one output's blind.
namespace BlindTables {

constexpr int Outputs = 10;
constexpr int Blinds = 6;

// A check box of "Rolety" carries its place in its Tag: 3000 + 100 x blind + output.
constexpr int TagBase = 3000;
constexpr int tagOf(int blind, int output) { return TagBase + 100 * blind + output; }
constexpr int blindOfTag(int tag) { return (tag - TagBase) / 100; }
constexpr int outputOfTag(int tag) { return tag - TagBase - 100 * blindOfTag(tag); }

// What both pages say about blind outputs, shown bold and centred.
QStringList notes();

// "Rolety": a group of ten check boxes per blind. A box's entry is the write
// its tick stands for: the blind (value) into the output's register (index).
PanelPageTable assignment();
// The sixth blind's group exists but is never shown.
inline constexpr const char *HiddenBlindGroup = "GroupBox104";
inline constexpr const char *SaveButton = "BitBtn99";
QString saveCaption();

// "Rolety2": per output "Roleta 1" .. "Roleta 6" and "OFF", each a single write.
PanelPageTable outputs();

} // namespace BlindTables
