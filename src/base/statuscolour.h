#pragma once

// Qt
#include <QMetaType>
#include <QString>

// The colours that carry meaning on the status fields and grids. The core names
// them; the windows turn them into real colours.
enum class StatusColour {
    ButtonFace, // the system's button-face colour: nothing to report
    Window,     // the system's window background
    Yellow,     // link being set up, or up with a problem
    Lime,       // link up and good
    Red,        // invalid or conflicting address
};
Q_DECLARE_METATYPE(StatusColour)

// One status field: text, background and weight.
struct StatusField
{
    QString text;
    StatusColour colour = StatusColour::ButtonFace;
    bool bold = false;

    bool operator==(const StatusField &) const = default;
};
