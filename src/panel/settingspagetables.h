#pragma once

#include "panelcommand.h"

// The device-wide settings: "Ustawienia ogólne", "Komunikacja RS485" and the
// "Data i czas" and "Inne" sub-pages of "Testy".
namespace SettingsPageTables {

// A number the user types, with the range the device takes.
struct SpinSetting
{
    QString objectName;
    QString caption;
    PanelRegisterMap::Field field;
    int minimum;
    int maximum;
    int start;
    int maxDigits;
};

// A scroll bar whose position its save button writes; the button's caption
// shows the position plus captionOffset in captionFormat ("Zapisz (%1s)").
struct ScrollSetting
{
    QString groupName;
    QString caption;
    QString barName;
    int minimum;
    int maximum;
    PanelCommand save; // value: the start position; caption: the caption at start
    QString captionFormat;
    int captionOffset = 0;
};

PanelGrid restart();
PanelGrid indicationMode();
PanelGrid colourScheme();
// The purple scheme exists but is never shown.
inline constexpr const char *HiddenColourScheme = "BitBtn94";
PanelGrid screenSaver();
SpinSetting screenSaverDelay();
PanelGrid descriptionMode();
ScrollSetting descriptionTime();
ScrollSetting saverBrightness();
ScrollSetting temperatureOffset();

PanelGrid rs485ModbusId();
SpinSetting rs485ModbusIdSpin();
PanelGrid rs485BaudRate();

QList<SpinSetting> testDate();  // day, month, year
QList<SpinSetting> testTime();  // hour, minute
PanelGrid demoMode();

QList<PanelGrid> allGrids();
QList<SpinSetting> allSpins();
QList<ScrollSetting> allScrolls();

} // namespace SettingsPageTables
