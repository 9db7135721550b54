#pragma once

// Qt
#include <QList>
#include <QString>
#include <QStringList>

// The choices of the record editor and of the direct-control page as data: each
// radio button or check box with its form name, caption and the value it stands
// for, and the texts of every drop-down list. The pages build their controls
// from these tables in a loop.
namespace DaliEditorTables {

struct Choice
{
    const char *objectName;
    QString caption;
    int value;
};

// The bus of the input code, 0..4 in this order ("Rozróżnianie magistrali sensorów").
QList<Choice> buses();
// The eight converter modules, value k = 1..8 for bit k-1 of the mask.
QList<Choice> editorModules();
QList<Choice> directModules();

// Control modes: the record's controlMode (0 none, 1 all, 2 group, 3 address).
QList<Choice> editorModes();
QList<Choice> directModes();
// Function kinds: 1 direct brightness, 2 extra function.
QList<Choice> editorKinds();
QList<Choice> directKinds();

inline constexpr int ModeNone = 0;
inline constexpr int ModeAll = 1;
inline constexpr int ModeGroup = 2;
inline constexpr int ModeAddress = 3;
inline constexpr int KindBrightness = 1;
inline constexpr int KindExtra = 2;

// The target list for a group or address mode: "Grupa G0".."Grupa G15" or
// "Adres A0".."Adres A63"; empty for any other mode.
QStringList targets(int mode);

// Fade times (index 0 "wybierz czas"), the step ranges that the second-parameter
// list starts with, and the scenes it holds for the scene function.
QStringList fadeTimes();
QStringList stepRanges();
QStringList scenes();

// The function lists: "wybierz funkcję" and then the ten extra functions, in the
// editor's wording and in the record list's wording.
QStringList editorFunctions();
QStringList directFunctions();
// The function list's item of the scene function ("[10] ustaw scenę oświetlenia").
inline constexpr int SceneFunctionItem = 10;

// "Poziom jasności: 100%".
QString brightnessText(int position);

} // namespace DaliEditorTables
