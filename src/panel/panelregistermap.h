#pragma once

// Qt
#include <QList>
#include <QString>

// The one list of the wall panel's holding registers that the program writes:
// where each field lies, how its value is encoded and which values it takes.
// Pages look their registers up here instead of spelling numbers out. The
// roller-blind outputs (42001..42010) are listed too, so the blind pages are
// built and checked like the panel pages.
namespace PanelRegisterMap {

enum class Encoding {
    Code,         // the value itself
    Text,         // one cp1250 character per register, low byte; 0 after the end
    TwoLineText,  // upper line in the first half, lower line in the second
    ColourTriple, // red, green, blue, each 0..255
};

enum class Field {
    IconFieldState,        // per button n: 0 blocked, B+1/2, B+11/12, B+21/22 (B = 0 or 100)
    TemperatureOffset,     // offset in degrees plus 20
    SensorSound,           // per sensor s
    SensorSensitivity,     // per sensor s, 1 least .. 9 most sensitive
    SensorLedAfterPress,   // per sensor s: 0 off, c lit, 10 + c blinking
    SensorLedTest,         // per sensor s: 0 off, c lit, 10 + c slow, 20 + c fast
    ButtonIcon,            // per button n: catalogue icon 1..110
    DisplayIconField,      // per display field f = 1..4 (A..D)
    DisplayIconFieldE,
    TestHour,              // test time and date, written as runs: hour, minute
    TestMinute,            // 0..50, not 0..59
    TestDay,               // day, month, year
    TestMonth,
    TestYear,
    ButtonBacklight,       // 0 off, 1 always on, 2 with the screen saver
    SaverBrightness,       // per cent while the screen saver runs
    ScreenSaver,           // 0 off, 1..30 minutes, 1000 at once
    DemoMode,
    ColourScheme,          // 0 white, 1 blue, 2 green, 3 yellow, 4 purple
    Restart,
    IndicationMode,
    ButtonCount,           // 0 six buttons on one screen, 1 ten on two
    ButtonNumbering,
    Rs485ModbusId,
    Rs485BaudRate,         // 1 = 9600 .. 5 = 115200
    DescriptionMode,       // 0 nothing, 1 number, 2 number and description, 3 logo
    DescriptionTime,       // seconds
    PressText,             // per button n (= sensor s): two lines of 10
    SensorTextPaletteColour, // per sensor s: palette entry 1..18
    SensorTextFreeColour,  // per sensor s: colour triple
    TopHeaderContent,
    TopHeaderText12,
    TopHeaderText7,
    BottomHeaderContent,
    BottomHeaderText8,
    BottomHeaderText10,
    BottomHeaderTwoLineText,
    IconDescription,       // per button n: text of 14
    BlindOutput,           // per output k of the device: 0 no blind, 1..6 the blind it drives
};

struct Entry
{
    Field field;
    quint16 base;      // first register = base + stride * index (base itself when not indexed)
    int stride;
    int firstIndex;    // index range (button, sensor or display field); 0..0 when not indexed
    int lastIndex;
    int width;         // registers of one field: 1, N, 2N or 3
    Encoding encoding;
    int minimum;       // codes: the value range; texts: 0..255 per character
    int maximum;
    QList<int> alsoAllowed; // codes outside minimum..maximum that the field takes
    QString meaning;

    bool indexed() const { return lastIndex > 0; }
    quint16 firstRegister(int index = 0) const { return quint16(base + stride * index); }
    quint16 lastRegister(int index = 0) const { return quint16(firstRegister(index) + width - 1); }
    // Line length of a text (N) or of each line of a two-line text.
    int lineLength() const { return encoding == Encoding::TwoLineText ? width / 2 : width; }
    bool accepts(int value) const;
};

// Every row, in the order of the device's register table.
const QList<Entry> &entries();
const Entry &entry(Field field);

// First register of a field for a button, sensor or display field number;
// asserts the index is in range. Not indexed fields take index 0.
quint16 registerOf(Field field, int index = 0);
bool validIndex(Field field, int index);

// Every register a field covers over all its indexes, as the pages' bold
// labels name them: "Rejestr: 40160" or "Rejestry: 40031 ... 40040".
QString registerLabel(Field field);
QString registerLabel(quint16 first, quint16 last);

// The restart buttons write 86670 to register 40158. The number does not fit
// a 16-bit register (the "hex 5214" noted beside it in the device's table is
// neither 86670 nor its low half): a write of 86670 puts 86670 mod 65536 =
// 21134 (0x528E) on the wire, and that is what the panel has always received
// as its restart code, so that is what we send.
constexpr quint16 RestartCode = quint16(86670 % 65536);
static_assert(RestartCode == 0x528E);

// The state value of an icon field: 0 for "blocked" whatever the blinking,
// otherwise the state code plus the blink offset (0 or 100).
constexpr int BlinkOffsetBlinking = 100;
quint16 iconFieldStateValue(int stateCode, int blinkOffset);

} // namespace PanelRegisterMap
