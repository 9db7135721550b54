/*
 * Builds the tables of the sensor pages (sensitivity, LED blinking after a press, LED control and
 * sound) as PanelPageTable values holding per-sensor PanelGrids. Each command names its widget,
 * register field, value to write and sensor. Both LED pages go through ledGrid: one row per
 * lighting mode across all LED colours, then an OFF panel. The sensitivity page adds default and
 * restart buttons below its grids, and the sound page adds a choice grid above them. Nothing here
 * writes registers.
 */
#include "sensorpagetables.h"

#include "ledcolours.h"

namespace SensorPageTables {

using PanelRegisterMap::Field;

namespace {

QString sensorCaption(int sensor)
{
    return QStringLiteral("Sensor %1:").arg(sensor);
}

QString compactLabel(Field field)
{
    // This page spells its range without spaces around the dots.
    return PanelRegisterMap::registerLabel(field).replace(QStringLiteral(" ... "), QStringLiteral("..."));
}

PanelCommand ledPanel(const QString &prefix, int sensor, Field field, int value, const QString &hint,
                      PanelColour colour, const QString &caption = QString())
{
    // The widget name joins prefix, sensor and value: prefix Mruganie, sensor 2, value 5 gives
    // Mruganie2_5.
    PanelCommand command{QStringLiteral("%1%2_%3").arg(prefix).arg(sensor).arg(value), caption, field, value, sensor,
                         hint, colour};
    return command;
}

struct LedRow
{
    // Added to each colour code to give the value written, which is how lighting modes differ.
    int offset;
    QString caption;
    QString hintStart;
};

// One sensor's LED panels: a row of seven colours for each way of lighting,
// then "OFF".
PanelGrid ledGrid(const QString &prefix, int sensor, Field field, const QList<LedRow> &rows, const QString &offHint)
{
    // The grid has as many columns as there are LED colours, so each lighting row takes one full
    // row of panels.
    PanelGrid grid{QStringLiteral("GroupBox%1Sensor%2").arg(prefix).arg(sensor), sensorCaption(sensor), QString(),
                   PanelControlStyle::ColourPanel, int(LedColours::all().size()), {}, {}};
    for (const LedRow &row : rows) {
        grid.rowCaptions.append(row.caption);
        for (const LedColours::LedColour &colour : LedColours::all())
            grid.commands.append(ledPanel(prefix, sensor, field, row.offset + colour.code,
                                          row.hintStart + colour.word + QStringLiteral("."), colour.fill));
    }
    // An empty caption keeps rowCaptions in step with the commands, giving the OFF panel its own
    // caption slot.
    grid.rowCaptions.append(QString());
    grid.commands.append(
        ledPanel(prefix, sensor, field, LedColours::Off, offHint, PanelColour{}, QStringLiteral("OFF")));
    return grid;
}

} // namespace

QList<int> defaultSensitivity()
{
    // One level per sensor, sensor 1 first. The defaults button's hint below spells out the same
    // numbers and must change with them.
    return {8, 6, 7, 7, 7, 7};
}

PanelGrid restart(const char *groupName, const char *buttonName)
{
    // One push button writes RestartCode to the Restart field. The caller supplies the group and
    // button names, so each page gets its own pair.
    return {groupName,
            QString(),
            PanelRegisterMap::registerLabel(Field::Restart),
            PanelControlStyle::PushButton,
            1,
            {{buttonName, QStringLiteral("Ponowne uruchomienie urządzenia"), Field::Restart,
              PanelRegisterMap::RestartCode}},
            {}};
}

PanelPageTable sensitivity()
{
    PanelPageTable page{"GroupBoxCzulosc",
                        QStringLiteral("Koniguracja czułości sesnorów:"),
                        compactLabel(Field::SensorSensitivity),
                        {QStringLiteral("Zmiany będą aktywne po ponownym uruchomieniu urządzenia"),
                         QStringLiteral("OPIS:"), QStringLiteral("1: sensor najmniej czuły"),
                         QStringLiteral("9: sensor najbardziej czuły")},
                        3,
                        {},
                        {},
                        {}};
    for (int sensor = 1; sensor <= Sensors; ++sensor) {
        PanelGrid grid{QStringLiteral("GroupBoxCzuloscSensor%1").arg(sensor), sensorCaption(sensor), QString(),
                       PanelControlStyle::LevelButton, SensitivityLevels, {}, {}};
        for (int level = 1; level <= SensitivityLevels; ++level) {
            // A level button writes its own level: Czulosc2_5 writes 5 for sensor 2.
            PanelCommand command{QStringLiteral("Czulosc%1_%2").arg(sensor).arg(level), QString::number(level),
                                 Field::SensorSensitivity, level, sensor};
            command.hint = QStringLiteral("Czułość %1 dla sensora %2.").arg(level).arg(sensor);
            grid.commands.append(command);
        }
        page.grids.append(grid);
    }
    // The defaults command starts at sensor 1 and carries the six defaults as its run, marked
    // Value::Run.
    PanelCommand defaults{"BitBtn88", QStringLiteral("Ustawienia domyślne"), Field::SensorSensitivity, 0, 1};
    defaults.source = PanelCommand::Value::Run;
    defaults.run = defaultSensitivity();
    defaults.hint = QStringLiteral("Czułość 8, 6, 7, 7, 7, 7 dla sensorów 1 ... 6.");
    page.below = {
        {"GroupBoxCzuloscDomyslne", QString(), QString(), PanelControlStyle::PushButton, 1, {defaults}, {}},
        restart("GroupBoxCzuloscRestart", "BitBtn25"),
    };
    return page;
}

PanelPageTable ledBlinking()
{
    PanelPageTable page{"GroupBoxMruganie", QStringLiteral("Konfiguracja mrugania diód LED:"),
                        PanelRegisterMap::registerLabel(Field::SensorLedAfterPress), {}, 3, {}, {}, {}};
    const QList<LedRow> rows{
        {0, QStringLiteral("świeci"), QStringLiteral("Po naciśnięciu sensora dioda świeci w kolorze ")},
        {LedColours::Blinking, QStringLiteral("mruga"), QStringLiteral("Po naciśnięciu sensora dioda mruga w kolorze ")},
    };
    for (int sensor = 1; sensor <= Sensors; ++sensor)
        page.grids.append(ledGrid(QStringLiteral("Mruganie"), sensor, Field::SensorLedAfterPress, rows,
                                  QStringLiteral("Po naciśnięciu sensora dioda nie świeci.")));
    return page;
}

PanelPageTable ledTest()
{
    PanelPageTable page{"GroupBoxTestLed", QStringLiteral("Sterowanie zapalaniem diód LED:"),
                        PanelRegisterMap::registerLabel(Field::SensorLedTest), {}, 3, {}, {}, {}};
    const QList<LedRow> rows{
        {0, QStringLiteral("stałe"), QStringLiteral("Dioda świeci na stałe w kolorze ")},
        {LedColours::Blinking, QStringLiteral("wolno"), QStringLiteral("Dioda mruga wolno w kolorze ")},
        {LedColours::BlinkingFast, QStringLiteral("szybko"), QStringLiteral("Dioda mruga szybko w kolorze ")},
    };
    for (int sensor = 1; sensor <= Sensors; ++sensor)
        page.grids.append(ledGrid(QStringLiteral("TestLed"), sensor, Field::SensorLedTest, rows,
                                  QStringLiteral("Wyłączenie diody.")));
    return page;
}

PanelPageTable sound()
{
    PanelPageTable page{"GroupBoxDzwiek", QStringLiteral("Regulacja dźwięku przycisków:"),
                        PanelRegisterMap::registerLabel(Field::SensorSound), {}, 3, {}, {}, {}};
    const QStringList kinds{
        QStringLiteral("brak dźwięku"),
        QStringLiteral("dźwięk krótki tylko podczas naciśnięcia"),
        QStringLiteral("dźwięk krótki tylko podczas zwolnienia"),
        QStringLiteral("dźwięk krótki podczas naciśnięcia i zwolnienia"),
        QStringLiteral("dźwięk długi tylko podczas naciśnięcia"),
        QStringLiteral("dźwięk długi tylko podczas zwolnienia"),
        QStringLiteral("dźwięk długi podczas naciśnięcia i zwolnienia"),
    };
    // StartSoundType preselects the choice grid and is also the starting value of each "Zapisz"
    // command, which is marked Value::Chosen.
    constexpr int StartSoundType = 1;
    PanelGrid choice{"GroupBoxRodzajeDzwieku", QString(), QStringLiteral("Rodzaje dźwięku przy naciśnięciu:"),
                     PanelControlStyle::Choice, 1, {}, {}, StartSoundType};
    // Values follow list positions from 0, so "brak dźwięku" writes 0 and the last kind writes 6.
    for (int soundType = 0; soundType < kinds.size(); ++soundType)
        choice.commands.append({QStringLiteral("RadioButtonDzwiek%1").arg(soundType), kinds[soundType],
                                Field::SensorSound, soundType});
    page.leading = {choice};
    for (int sensor = 1; sensor <= Sensors; ++sensor) {
        // The save buttons are Button6..Button11 for sensors 1..6.
        PanelCommand save{QStringLiteral("Button%1").arg(5 + sensor), QStringLiteral("Zapisz"), Field::SensorSound,
                          StartSoundType, sensor};
        save.source = PanelCommand::Value::Chosen;
        save.hint = QStringLiteral("Zapisuje wybrany rodzaj dźwięku dla sensora %1.").arg(sensor);
        page.grids.append({QStringLiteral("GroupBoxDzwiekSensor%1").arg(sensor), sensorCaption(sensor), QString(),
                           PanelControlStyle::PushButton, 1, {save}, {}});
    }
    return page;
}

} // namespace SensorPageTables
