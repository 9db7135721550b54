#pragma once

// Qt
#include <QList>
#include <QString>

#include "panelregistermap.h"

// One control of a panel page that writes one register: its form name, its
// caption, the field of the register map and the value (for the icon-field
// states, the state code that the blink offset is added to).
struct PanelCommand
{
    const char *objectName;
    QString caption;
    PanelRegisterMap::Field field;
    int value;
};

// The grids of "Konfiguracja przycisków", in the order the page shows them.
namespace ButtonsPageTable {

QList<PanelCommand> iconFieldStates();
QList<PanelCommand> buttonCount();
QList<PanelCommand> buttonNumbering();
QList<PanelCommand> buttonBacklight();

} // namespace ButtonsPageTable
