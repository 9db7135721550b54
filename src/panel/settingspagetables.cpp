/*
 * Builds the tables behind the device-wide settings controls: button grids, number fields and
 * scroll bars, each tied to a register field. The helpers in the anonymous namespace fill in the
 * repeated parts. A grid's register label comes from its first command's field. A "chosen" command
 * takes the value it writes from the choice source the page registers for its field. A scroll
 * setting takes its range from the field's register map entry. A spin's start value and the
 * matching chosen button's start value are read from the same function, so they always agree, and
 * the all* functions gather every piece by kind.
 */
#include "settingspagetables.h"

#include "sensorpagetables.h"

namespace SettingsPageTables {

using PanelRegisterMap::Field;

namespace {

// Precondition: commands is not empty, because the register label is taken from the first
// command's field. Every command in one grid is expected to be on that same field.
PanelGrid buttons(const char *objectName, const QString &caption, QList<PanelCommand> commands)
{
    return {objectName, caption, PanelRegisterMap::registerLabel(commands.first().field),
            PanelControlStyle::PushButton, 1, std::move(commands), {}};
}

// With source Chosen, start is only the value at start. On save, the value comes from the field's
// choice source, for example the scroll bar that SettingWidgets::scrollGroup registers through
// PanelKit::setChoiceSource.
PanelCommand chosen(const char *objectName, const QString &caption, Field field, int start)
{
    PanelCommand command{objectName, caption, field, start};
    command.source = PanelCommand::Value::Chosen;
    return command;
}

// The bar's minimum and maximum come from the field's register map entry, so the bar can only
// reach values that the register table allows. With offset 0 the save caption shows the bar
// position as it is.
ScrollSetting scroll(const char *groupName, const QString &caption, const char *barName, Field field,
                     const char *saveName, int start, const QString &startCaption, const QString &format, int offset = 0)
{
    const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(field);
    return {groupName, caption, barName, entry.minimum, entry.maximum,
            chosen(saveName, startCaption, field, start), format, offset};
}

} // namespace

// Reuses the sensor pages' restart button under this page's object names, so both pages show the
// same restart control.
PanelGrid restart()
{
    return SensorPageTables::restart("GroupBoxRestart", "BitBtn5");
}

// Mode 0 turns the indication off and mode 1 turns it on, both on the one IndicationMode register.
PanelGrid indicationMode()
{
    return buttons("GroupBoxTrybWskazania", QStringLiteral("Tryb wskazania modułu:"),
                   {
                       {"BitBtn11", QStringLiteral("Tryb wyłączony"), Field::IndicationMode, 0},
                       {"BitBtn12", QStringLiteral("Tryb załączony"), Field::IndicationMode, 1},
                   });
}

// Values 0 to 4 are the same codes that the handover report's colour words are indexed by. The
// fifth button is named HiddenColourScheme so that other code can find it by that name.
PanelGrid colourScheme()
{
    return buttons("GroupBoxKolorystyka", QStringLiteral("Kolorystyka elementów wyświetlacza:"),
                   {
                       {"BitBtn15", QStringLiteral("Kolorystyka biała"), Field::ColourScheme, 0},
                       {"BitBtn16", QStringLiteral("Kolorystyka niebieska"), Field::ColourScheme, 1},
                       {"BitBtn17", QStringLiteral("Kolorystyka zielona"), Field::ColourScheme, 2},
                       {"BitBtn18", QStringLiteral("Kolorystyka żółta"), Field::ColourScheme, 3},
                       {HiddenColourScheme, QStringLiteral("Kolorystyka purpurowa"), Field::ColourScheme, 4},
                   });
}

// The ScreenSaver register holds minutes here (1 to 30, start 5, up to 2 digits). It is shared
// with the buttons' special values 0 and 1000.
SpinSetting screenSaverDelay()
{
    return {"SpinEditWygaszacz", QStringLiteral("Czas uruchomienia wygaszacza:"), Field::ScreenSaver, 1, 30, 5, 2};
}

// The first button writes the delay spin's value as its chosen value, which is 5 at start. The
// other two buttons write fixed codes: 0 turns the saver off and 1000 starts it at once.
PanelGrid screenSaver()
{
    return buttons("GroupBoxWygaszacz", QStringLiteral("Wygaszacz wyświetlacza:"),
                   {
                       chosen("BitBtn22", QStringLiteral("Uruchom wygaszacz po czasie"), Field::ScreenSaver,
                              screenSaverDelay().start),
                       {"BitBtn19", QStringLiteral("Wyłącz wygaszacz"), Field::ScreenSaver, 0},
                       {"BitBtn92", QStringLiteral("Natychmiastowe uruchomienie wygaszacza"), Field::ScreenSaver, 1000},
                   });
}

// A Choice-style grid of radio buttons. StartMode is passed to the grid and also used for the save
// button's start value and caption, so the selection and the button match at start.
PanelGrid descriptionMode()
{
    constexpr int StartMode = 2;
    PanelGrid grid{"GroupBoxTrybOpisow", QStringLiteral("Tryb wyświetlania opisów:"),
                   PanelRegisterMap::registerLabel(Field::DescriptionMode), PanelControlStyle::Choice, 1, {}, {},
                   StartMode};
    const QStringList modes{
        QStringLiteral("Opisy wyłączone"),
        QStringLiteral("Wyświetlany tylko numer przycisku"),
        QStringLiteral("Wyświetlany numer przycisku i opis"),
        QStringLiteral("Logo QUORB"),
    };
    // The radio button names RadioButtonOpisy0 to RadioButtonOpisy3 carry the same number as the
    // mode each one writes.
    for (int mode = 0; mode < modes.size(); ++mode)
        grid.commands.append({QStringLiteral("RadioButtonOpisy%1").arg(mode), modes[mode], Field::DescriptionMode, mode});
    // The caption counts from 1 while the mode counts from 0, and at start it
    // shows the mode itself.
    grid.commands.append(chosen("BitBtn9", QStringLiteral("Zapisz (%1)").arg(StartMode), Field::DescriptionMode,
                                StartMode));
    return grid;
}

// The bar starts at 5 and the start caption "Zapisz (5s)" matches it; later captions put the
// position into "Zapisz (%1s)" with no offset.
ScrollSetting descriptionTime()
{
    return scroll("GroupBoxCzasOpisow", QStringLiteral("Czas wyświetlania opisów:"), "ScrollBarCzasOpisow",
                  Field::DescriptionTime, "BitBtn10", 5, QStringLiteral("Zapisz (5s)"), QStringLiteral("Zapisz (%1s)"));
}

// The bar starts at position 1, matching its start caption "Zapisz (1%)".
ScrollSetting saverBrightness()
{
    return scroll("GroupBoxJasnosc", QStringLiteral("Poziom jasności LCD/RGB w trybie wygaszacza:"),
                  "ScrollBarJasnosc", Field::SaverBrightness, "BitBtn93", 1, QStringLiteral("Zapisz (1%)"),
                  QStringLiteral("Zapisz (%1%)"));
}

// With offset -20 the caption shows the position less 20. For example, position 25 shows "Zapisz
// (5 °C)" and position 0 shows -20 °C.
ScrollSetting temperatureOffset()
{
    // The start caption says 1 °C although position 20 means 0 °C; the first
    // move of the bar puts the real offset there.
    return scroll("GroupBoxOffsetTemperatury", QStringLiteral("Offset czujnika temperatury:"),
                  "ScrollBarOffsetTemperatury", Field::TemperatureOffset, "BitBtn105", 20,
                  QStringLiteral("Zapisz (1°C)"), QStringLiteral("Zapisz (%1 °C)"), -20);
}

// Modbus IDs 1 to 127, starting at 1, in a field of up to 3 digits.
SpinSetting rs485ModbusIdSpin()
{
    return {"SpinEditModbusId", QStringLiteral("Modbus ID:"), Field::Rs485ModbusId, 1, 127, 1, 3};
}

// One save button whose chosen value starts at the spin's start value of 1.
PanelGrid rs485ModbusId()
{
    return buttons("GroupBoxModbusId", QStringLiteral("RS485: modbus ID"),
                   {chosen("BitBtn8", QStringLiteral("Zapisz modbus ID"), Field::Rs485ModbusId,
                           rs485ModbusIdSpin().start)});
}

// Button i (counting from 0) writes i + 1, so 9600 Bd writes 1 and 115200 Bd writes 5, and value 0
// is never written. The handover report's rate table leaves index 0 empty to match.
PanelGrid rs485BaudRate()
{
    const QStringList rates{QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                            QStringLiteral("57600"), QStringLiteral("115200")};
    QList<PanelCommand> commands;
    for (int i = 0; i < rates.size(); ++i)
        commands.append(
            {QStringLiteral("Button%1").arg(i + 1), rates[i] + QStringLiteral(" Bd"), Field::Rs485BaudRate, i + 1});
    return buttons("GroupBoxPredkoscRS485", QStringLiteral("Prędkość transmisji RS485:"), commands);
}

// The order (day, month, year) is the register order: TestsPage writes these values as one run
// starting at the first entry's field. Years run 2017 to 2200 in four digits.
QList<SpinSetting> testDate()
{
    return {
        {"SpinEditDzien", QStringLiteral("Dzień:"), Field::TestDay, 1, 31, 1, 2},
        {"SpinEditMiesiac", QStringLiteral("Miesiąc:"), Field::TestMonth, 1, 12, 1, 2},
        {"SpinEditRok", QStringLiteral("Rok:"), Field::TestYear, 2017, 2200, 2017, 4},
    };
}

QList<SpinSetting> testTime()
{
    // Minutes end at 50: the panel's test clock takes no more.
    return {
        {"SpinEditGodzina", QStringLiteral("Godzina:"), Field::TestHour, 0, 23, 0, 2},
        {"SpinEditMinuta", QStringLiteral("Minuta:"), Field::TestMinute, 0, 50, 0, 2},
    };
}

// "Enabled" writes 1 and "disabled" writes 0.
PanelGrid demoMode()
{
    PanelGrid grid = buttons("GroupBoxTrybDemo", QStringLiteral("Tryb demo:"),
                             {
                                 {"BitBtn6", QStringLiteral("Tryb DEMO załączony"), Field::DemoMode, 1},
                                 {"BitBtn7", QStringLiteral("Tryb DEMO wyłączony"), Field::DemoMode, 0},
                             });
    // Raises the column count to 2 so the two buttons sit side by side.
    grid.columns = 2;
    return grid;
}

// Each call builds fresh tables; nothing is cached between calls.
QList<PanelGrid> allGrids()
{
    return {restart(), indicationMode(), colourScheme(), screenSaver(), descriptionMode(), rs485ModbusId(),
            rs485BaudRate(), demoMode()};
}

// Order: the screen saver delay, the Modbus ID, then day, month, year, then hour, minute.
QList<SpinSetting> allSpins()
{
    return QList<SpinSetting>{screenSaverDelay(), rs485ModbusIdSpin()} + testDate() + testTime();
}

QList<ScrollSetting> allScrolls()
{
    return {descriptionTime(), saverBrightness(), temperatureOffset()};
}

} // namespace SettingsPageTables
