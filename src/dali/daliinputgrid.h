#pragma once

// Qt
#include <QString>
#include <QStringList>
// std
#include <array>
#include <optional>

// The editor's grid of input radio buttons: ten rows (the button or input within
// its bus) by five columns (the steps A..E of sequential control). Each radio
// button is told apart by its tag: tag t stands in row (t - 1) mod 10 + 1 and
// column (t - 1) div 10. Tag 0 is the hidden radio button that clears the choice.
namespace DaliInputGrid {

inline constexpr int Rows = 10;
inline constexpr int Columns = 5;
inline constexpr int Inputs = Rows * Columns;
inline constexpr int ClearTag = 0;

// Widths of a grid radio button: narrow for a step caption ("21E") or none,
// wide for "    (funkcja przycisku nr: 11)".
inline constexpr int NarrowWidth = 37;
inline constexpr int WideWidth = 229;

// The relay-module inputs: the bus whose rows read "Wejście" instead of "Przycisk".
inline constexpr int RelayInputsBus = 4;

inline int rowOf(int tag) { return (tag - 1) % Rows + 1; }
inline int columnOf(int tag) { return (tag - 1) / Rows; }
inline int tagOf(int row, int column) { return column * Rows + row; }

// The form name of the radio button with tag t (the clear one is "RadioButton110").
QString objectName(int tag);
// The form name of row label r (1..10): "Label63".."Label72".
QString rowLabelName(int row);

// The first button number of a bus: 1, 1, 11, 21, 31 for buses 0..4; 1 for none (-1).
int baseNumber(int bus);

struct RadioLabel
{
    std::optional<QString> caption; // nothing: the caption stays as it was
    std::optional<int> width;       // nothing: the width stays as it was
    bool visible = true;
};

struct Labels
{
    QStringList rowLabels;                   // rows 1..10 at index 0..9
    std::array<RadioLabel, Inputs + 1> radios; // by tag; index 0 unused
};

// What the grid shows for a bus (0..4, -1 when no bus is chosen) with
// sequential control on or off.
Labels RelabelInputGrid(int bus, bool sequential);

// What a screen reader says for a grid radio button: its row, and its caption
// when it has one ("Przycisk 3: 23C").
QString accessibleName(const QString &rowLabel, const QString &caption);

} // namespace DaliInputGrid
