#pragma once

#include "dalirecord.h"

// Qt
#include <QString>
// std
#include <optional>

// What the record editor holds, as values: the editor's controls are mapped to
// and from this, and the record's word layout stays in DaliRecord.
struct DaliEditorState
{
    int inputTag = 0;           // the checked grid radio button, 0 = none (or the clear one)
    bool sequential = false;    // "Sterowanie sekwencyjne A -> B -> C -> D -> E"
    int bus = 0;                // 0..4, -1 when no bus radio button is checked
    int delay = 0;              // seconds
    quint16 converterMask = 0;  // bit k-1: "Moduł k" checked
    int controlMode = 0;        // 0..3, -1 when no mode radio button is checked
    int targetIndex = 0;        // the group or address list's index
    int functionKind = 0;       // 0 neither function radio button, 1 brightness, 2 extra function
    int brightness = 100;       // the brightness scroll bar
    int fadeIndex = 0;          // the fade-time list's index
    int functionItem = 0;       // the function list's index, 0 = "wybierz funkcję"
    int secondIndex = 0;        // the second-parameter list's index

    bool operator==(const DaliEditorState &) const = default;
};

// What loading a record puts into the editor. A part the editor cannot show
// (a bus or mode the program does not know, an input outside the grid) is left
// out, and the controls keep what they had, except the input, which is cleared.
struct DaliEditorLoad
{
    quint16 converterMask = 0;
    std::optional<int> bus;
    bool sequential = false;
    int inputTag = 0;
    std::optional<int> controlMode;
    int targetIndex = 0;
    int functionKind = 0;       // applied for modes 1..3 only; 0 unchecks both
    int brightness = 0;         // kind 1
    int fadeIndex = 0;          // kind 1
    int functionItem = 0;       // kind 2
    int secondIndex = 0;        // kind 2
    int delay = 0;
};

namespace DaliEditorRules {

// The editor's messages, checked in this order.
inline const QString NoInput = QStringLiteral("Brak zaznaczonego wejścia !");
inline const QString NoFunction = QStringLiteral("Zaznacz funkcję DALI do wykonania !");
inline const QString NoExtraFunction = QStringLiteral("Wybierz z listy funkcje dodatkową DALI !");
inline const QString NoRecord = QStringLiteral("Nie został zaznaczony rekord na liście !");

// Why the editor cannot be stored into record n (0 = none chosen), or nothing
// when it can. Only the first failing check is reported.
std::optional<QString> storeCheck(const DaliEditorState &editor, int n);

// bus * 10000 + row * 100 + step, the step being the input's column + 1 with
// sequential control on and 0 with it off.
quint16 inputCode(int bus, int inputTag, bool sequential);

// The record the editor describes: active, with every word but the id.
DaliRecord recordFrom(const DaliEditorState &editor);

// How record n is shown in the editor.
DaliEditorLoad loadOf(const DaliRecord &record);

// The headings of the three steps for record n.
QString inputHeading(int n);
QString convertersHeading(int n);
QString controlHeading(int n);

// "Zablokuj / Odblokuj": a locked record becomes active, any other locked.
quint16 toggledLock(quint16 status);

} // namespace DaliEditorRules
