#pragma once

#include "panelcommand.h"

// The pages that set the six touch sensors one by one: sensitivity, the LED
// after a press, the LED test and the sound.
namespace SensorPageTables {

constexpr int Sensors = 6;
constexpr int SensitivityLevels = 9;

// Nine level buttons per sensor, "Ustawienia domyślne" and the restart.
PanelPageTable sensitivity();
// Per sensor seven steady and seven blinking colours and "OFF".
PanelPageTable ledBlinking();
// Per sensor steady, slow and fast colours and "OFF", written at once.
PanelPageTable ledTest();
// The sound kinds to choose from and "Zapisz" per sensor.
PanelPageTable sound();

// The sensitivity every sensor gets from "Ustawienia domyślne".
QList<int> defaultSensitivity();

// The restart button, as every page that offers it shows it.
PanelGrid restart(const char *groupName, const char *buttonName);

} // namespace SensorPageTables
