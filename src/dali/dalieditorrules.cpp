/*
 * Turns the record editor's values into a stored record and back, and supplies its store check,
 * headings and lock toggle. recordFrom and loadOf undo each other for what the editor can show.
 * The input code packs bus, grid row and step, and an extra function's list item is stored one
 * lower than its position in the function list.
 */
#include "dalieditorrules.h"

#include "dalieditortables.h"
#include "daliinputgrid.h"

using namespace DaliEditorTables;

namespace DaliEditorRules {

std::optional<QString> storeCheck(const DaliEditorState &editor, int n)
{
    // The checks run in the order the messages are declared, so only the first failure is
    // returned. A mode of -1 (none checked) is not ModeNone, so it also needs a function kind.
    if (editor.inputTag < 1 || editor.inputTag > DaliInputGrid::Inputs)
        return NoInput;
    if (editor.controlMode != ModeNone && editor.functionKind != KindBrightness && editor.functionKind != KindExtra)
        return NoFunction;
    if (editor.controlMode != ModeNone && editor.functionKind == KindExtra && editor.functionItem < 1)
        return NoExtraFunction;
    if (n == 0)
        return NoRecord;
    return std::nullopt;
}

quint16 inputCode(int bus, int inputTag, bool sequential)
{
    // Example: bus 2 with tag 23 (row 3, column 2) gives 20303 with sequential control and 20300
    // without. A bus of -1 counts as 0.
    const int step = sequential ? DaliInputGrid::columnOf(inputTag) + 1 : DaliInputGrid::columnOf(inputTag);
    return quint16(std::max(bus, 0) * 10000 + DaliInputGrid::rowOf(inputTag) * 100 + step);
}

DaliRecord recordFrom(const DaliEditorState &editor)
{
    DaliRecord record;
    record.status = DaliRecord::Active;
    record.converterMask = editor.converterMask & 0xFF;
    record.inputCode = inputCode(editor.bus, editor.inputTag, editor.sequential);
    // A mode outside 0..3, such as -1, is stored as ModeNone, so neither the target nor the
    // function words are set below.
    const int mode = editor.controlMode >= ModeNone && editor.controlMode <= ModeAddress ? editor.controlMode : ModeNone;
    record.controlMode = quint16(mode);
    if (mode == ModeGroup || mode == ModeAddress)
        record.target = quint16(editor.targetIndex);
    if (mode != ModeNone && (editor.functionKind == KindBrightness || editor.functionKind == KindExtra))
        record.functionKind = quint16(editor.functionKind);
    if (record.functionKind == KindBrightness) {
        record.functionValue = quint16(editor.brightness);
        record.functionValue2 = quint16(editor.fadeIndex);
    } else if (record.functionKind == KindExtra) {
        // Function list item 1 is extra function 0, so the item is stored one lower and loadOf
        // adds the one back.
        record.functionValue = quint16(editor.functionItem - 1);
        record.functionValue2 = quint16(editor.secondIndex);
    }
    record.delay = quint16(editor.delay);
    return record;
}

DaliEditorLoad loadOf(const DaliRecord &record)
{
    DaliEditorLoad load;
    load.converterMask = record.converterMask & 0xFF;

    const int bus = record.inputCode / 10000;
    const int row = (record.inputCode % 10000) / 100;
    const int step = record.inputCode % 100;
    // A bus of 5 or 6, which a 16-bit code can hold, is left out, so the bus radio buttons keep
    // their state.
    if (bus <= 4)
        load.bus = bus;
    load.sequential = step != 0;
    // A code the editor cannot show (only a file can hold one) selects no input,
    // so it cannot be stored back as another input's code.
    if (bus <= 4 && row >= 1 && row <= DaliInputGrid::Rows && step <= DaliInputGrid::Columns)
        load.inputTag = step == 0 ? row : DaliInputGrid::tagOf(row, step - 1);

    if (record.controlMode <= ModeAddress)
        load.controlMode = record.controlMode;
    load.targetIndex = record.target;
    load.functionKind = record.functionKind;
    if (record.functionKind == KindBrightness) {
        load.brightness = record.functionValue;
        load.fadeIndex = record.functionValue2;
    } else if (record.functionKind == KindExtra) {
        load.functionItem = record.functionValue + 1;
        load.secondIndex = record.functionValue2;
    }
    load.delay = record.delay;
    return load;
}

QString inputHeading(int n)
{
    return QStringLiteral("[%1]   Przypisanie przycisku lub wejścia").arg(n);
}

QString convertersHeading(int n)
{
    return QStringLiteral("[%1]   Wybór adresu konwertera, który ma wykonać funkcję").arg(n);
}

QString controlHeading(int n)
{
    return QStringLiteral("[%1]   Szczegóły funkcji sterującej oświetleniem").arg(n);
}

quint16 toggledLock(quint16 status)
{
    return status == DaliRecord::Locked ? DaliRecord::Active : DaliRecord::Locked;
}

} // namespace DaliEditorRules
