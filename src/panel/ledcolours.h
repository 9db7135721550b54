#pragma once

// Qt
#include <QList>
#include <QString>

#include "panelcommand.h"

// The colours a sensor's LED can light in: code 1..7, the fill of the panel
// that chooses it and the word the hints use ("... w kolorze żółtym.").
namespace LedColours {

struct LedColour
{
    int code;
    QString name; // for screen readers and object names: "czerwony"
    PanelColour fill;
    QString word;
};

const QList<LedColour> &all();

// Values of a LED register: 0 off, c lit, 10 + c blinking (slowly), 20 + c fast.
constexpr int Off = 0;
constexpr int Blinking = 10;
constexpr int BlinkingFast = 20;

} // namespace LedColours
