#pragma once

#include "panelcommand.h"

// The page "Opisy sensorów": per sensor its two text fields with the buttons
// "Napisy" and "Kolory", and the palette the text colour is taken from.
namespace SensorDescriptionTables {

constexpr int Sensors = 6;

// One sensor's group: its text fields and the two buttons. "Napisy" writes the
// press text of the sensor, "Kolory" the colour chosen in the palette.
struct SensorGroup
{
    int sensor;
    QString groupName;
    QString caption;
    QString upperName;
    QString lowerName;
    QString upperStart;
    QString lowerStart;
    PanelCommand texts;   // field PressText
    PanelCommand colours; // field SensorTextPaletteColour, the palette's entry (or a free colour)
};

QList<SensorGroup> sensors();

// One entry of the text palette: the text the list shows, the value "Kolory"
// writes, and the colour of its square. The last entry writes a free colour
// (the RGB picker's) instead and shows no square.
struct PaletteEntry
{
    QString text;
    int value;
    PanelColour colour;

    bool isFreeColour() const { return !colour.isValid(); }
};

const QList<PaletteEntry> &palette();
constexpr int FreeColourEntry = 19;

// The picker of the free colour and what it holds at start (white).
constexpr PanelColour FreeColourAtStart{255, 255, 255};

} // namespace SensorDescriptionTables
