/*
 * Builds the table of register fields the program writes and answers questions about it: a field's
 * row, its register for an index, its label and which values it accepts. buildEntries fills the
 * table through small helpers. entries keeps the table in a static list built on first use, and
 * the lookup functions find fields there by linear search. registerOf expects an index that
 * validIndex accepts, so callers check first.
 */
#include "panelregistermap.h"

// std
#include <algorithm>

namespace PanelRegisterMap {

namespace {

// A single-register code with no index: stride 0, index 0..0 and width 1, so firstRegister is reg
// itself.
Entry code(Field field, quint16 reg, int minimum, int maximum, const QString &meaning, QList<int> alsoAllowed = {})
{
    return {field, reg, 0, 0, 0, 1, Encoding::Code, minimum, maximum, std::move(alsoAllowed), meaning};
}

// One register per index from 1 to lastIndex. For example, base 40060 with index 3 gives 40063.
Entry indexedCode(Field field, quint16 base, int lastIndex, int minimum, int maximum, const QString &meaning,
                  QList<int> alsoAllowed = {})
{
    return {field, base, 1, 1, lastIndex, 1, Encoding::Code, minimum, maximum, std::move(alsoAllowed), meaning};
}

// An unindexed text of length registers, each taking 0..255.
Entry text(Field field, quint16 first, int length, const QString &meaning)
{
    return {field, first, 0, 0, 0, length, Encoding::Text, 0, 255, {}, meaning};
}

// The 12 icon states: 1, 2, 11, 12, 21, 22 and the same six plus 100.
QList<int> iconFieldStates()
{
    QList<int> states;
    for (int offset : {0, BlinkOffsetBlinking}) {
        for (int state : {1, 2, 11, 12, 21, 22})
            states.append(offset + state);
    }
    return states;
}

// Inclusive range: span(11, 17) gives the seven values 11..17, and from > to gives an empty list.
QList<int> span(int from, int to)
{
    QList<int> values;
    for (int v = from; v <= to; ++v)
        values.append(v);
    return values;
}

QList<Entry> buildEntries()
{
    using E = Encoding;
    // Entries whose stride or width differ from the helpers are written out in full. For example,
    // PressText for button 1 covers 40210..40229, two lines of 10 registers.
    return {
        indexedCode(Field::IconFieldState, 40030, 10, 0, 0, QStringLiteral("stan pola ikony przycisku"),
                    iconFieldStates()),
        code(Field::TemperatureOffset, 40054, 0, 40, QStringLiteral("offset czujnika temperatury (°C + 20)")),
        indexedCode(Field::SensorSound, 40060, 6, 0, 6, QStringLiteral("dźwięk sensora")),
        indexedCode(Field::SensorSensitivity, 40070, 6, 1, 9, QStringLiteral("czułość sensora")),
        indexedCode(Field::SensorLedAfterPress, 40100, 6, 0, 7, QStringLiteral("dioda LED sensora po naciśnięciu"),
                    span(11, 17)),
        indexedCode(Field::SensorLedTest, 40120, 6, 0, 7, QStringLiteral("dioda LED sensora (test)"),
                    span(11, 17) + span(21, 27)),
        indexedCode(Field::ButtonIcon, 40130, 10, 1, 110, QStringLiteral("ikona przycisku")),
        {Field::DisplayIconField, 40139, 1, 1, 4, 1, E::Code, 0, 150, {}, QStringLiteral("ikona w polu A..D wyświetlacza")},
        code(Field::DisplayIconFieldE, 40144, 0, 79, QStringLiteral("ikona w polu E wyświetlacza")),
        code(Field::TestHour, 40145, 0, 23, QStringLiteral("testowy czas: godzina")),
        code(Field::TestMinute, 40146, 0, 50, QStringLiteral("testowy czas: minuta")),
        code(Field::TestDay, 40147, 1, 31, QStringLiteral("testowa data: dzień")),
        code(Field::TestMonth, 40148, 1, 12, QStringLiteral("testowa data: miesiąc")),
        code(Field::TestYear, 40149, 2017, 2200, QStringLiteral("testowa data: rok")),
        code(Field::ButtonBacklight, 40153, 0, 2, QStringLiteral("podświetlenie przycisków")),
        code(Field::SaverBrightness, 40154, 0, 100, QStringLiteral("jasność LCD/RGB w trybie wygaszacza (%)")),
        code(Field::ScreenSaver, 40155, 0, 30, QStringLiteral("wygaszacz (minuty, 1000 = natychmiast)"), {1000}),
        code(Field::DemoMode, 40156, 0, 1, QStringLiteral("tryb demo")),
        code(Field::ColourScheme, 40157, 0, 4, QStringLiteral("kolorystyka wyświetlacza")),
        code(Field::Restart, 40158, RestartCode, RestartCode, QStringLiteral("ponowne uruchomienie urządzenia")),
        code(Field::IndicationMode, 40159, 0, 1, QStringLiteral("tryb wskazania modułu")),
        code(Field::ButtonCount, 40160, 0, 1, QStringLiteral("ilość przycisków i ekranów")),
        code(Field::ButtonNumbering, 40161, 0, 1, QStringLiteral("numeracja przycisków")),
        code(Field::Rs485ModbusId, 40170, 1, 127, QStringLiteral("RS485: modbus ID")),
        code(Field::Rs485BaudRate, 40171, 1, 5, QStringLiteral("RS485: prędkość transmisji")),
        code(Field::DescriptionMode, 40200, 0, 3, QStringLiteral("tryb wyświetlania opisów")),
        code(Field::DescriptionTime, 40201, 3, 30, QStringLiteral("czas wyświetlania opisów (s)")),
        {Field::PressText, 40190, 20, 1, 10, 20, E::TwoLineText, 0, 255, {},
         QStringLiteral("napis po naciśnięciu przycisku (2 x 10 znaków)")},
        indexedCode(Field::SensorTextPaletteColour, 40329, 6, 1, 18, QStringLiteral("kolor napisu sensora z palety")),
        {Field::SensorTextFreeColour, 40337, 3, 1, 6, 3, E::ColourTriple, 0, 255, {},
         QStringLiteral("kolor RGB napisu sensora")},
        code(Field::TopHeaderContent, 40445, 0, 8, QStringLiteral("zawartość nagłówka górnego")),
        text(Field::TopHeaderText12, 40447, 12, QStringLiteral("napis użytkownika nagłówka górnego (12 znaków)")),
        text(Field::TopHeaderText7, 40459, 7, QStringLiteral("napis użytkownika i temperatura, nagłówek górny")),
        code(Field::BottomHeaderContent, 40470, 0, 10, QStringLiteral("zawartość nagłówka dolnego"), {160}),
        text(Field::BottomHeaderText8, 40472, 8, QStringLiteral("napis użytkownika nagłówka dolnego (8 znaków)")),
        text(Field::BottomHeaderText10, 40480, 10, QStringLiteral("napis użytkownika i temperatura, nagłówek dolny")),
        {Field::BottomHeaderTwoLineText, 40490, 0, 0, 0, 28, E::TwoLineText, 0, 255, {},
         QStringLiteral("napis użytkownika nagłówka dolnego (2 x 14 znaków)")},
        {Field::IconDescription, 40506, 14, 1, 10, 14, E::Text, 0, 255, {},
         QStringLiteral("opis funkcji na ikonie przycisku")},
        indexedCode(Field::BlindOutput, 42000, 10, 0, 6, QStringLiteral("wyjście roletowe: numer rolety")),
    };
}

} // namespace

// Codes outside minimum..maximum pass only when listed, such as 1000 for ScreenSaver, whose range
// is 0..30.
bool Entry::accepts(int value) const
{
    return (value >= minimum && value <= maximum) || alsoAllowed.contains(value);
}

const QList<Entry> &entries()
{
    // Static local: built once, on the first call, and kept for the rest of the run.
    static const QList<Entry> table = buildEntries();
    return table;
}

// Asserts that the field has a row; the first matching row is returned.
const Entry &entry(Field field)
{
    const QList<Entry> &table = entries();
    const auto found = std::find_if(table.begin(), table.end(), [field](const Entry &e) { return e.field == field; });
    Q_ASSERT(found != table.end());
    return *found;
}

// Unindexed fields accept only 0. Indexed fields accept their own range, for example 1..6 for
// SensorSound.
bool validIndex(Field field, int index)
{
    const Entry &e = entry(field);
    return e.indexed() ? index >= e.firstIndex && index <= e.lastIndex : index == 0;
}

quint16 registerOf(Field field, int index)
{
    Q_ASSERT(validIndex(field, index));
    return entry(field).firstRegister(index);
}

// One register gives "Rejestr: 40160"; a range gives "Rejestry: first ... last".
QString registerLabel(quint16 first, quint16 last)
{
    if (first == last)
        return QStringLiteral("Rejestr: %1").arg(first);
    return QStringLiteral("Rejestry: %1 ... %2").arg(first).arg(last);
}

// Covers every index. IconFieldState gives 40031 ... 40040, and SensorTextFreeColour (stride 3,
// width 3) gives 40340 ... 40357.
QString registerLabel(Field field)
{
    const Entry &e = entry(field);
    return registerLabel(e.firstRegister(e.firstIndex), e.lastRegister(e.lastIndex));
}

// For example, state 11 with offset 100 gives 111, and state 0 gives 0 at any offset.
quint16 iconFieldStateValue(int stateCode, int blinkOffset)
{
    return stateCode == 0 ? 0 : quint16(blinkOffset + stateCode);
}

} // namespace PanelRegisterMap
