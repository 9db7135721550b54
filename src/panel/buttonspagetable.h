#pragma once

#include "panelcommand.h"

// The grids of "Konfiguracja przycisków", in the order the page shows them.
namespace ButtonsPageTable {

// The icon-field states of the selected button; the blink offset is added.
PanelGrid iconFieldStates();
PanelGrid buttonCount();
PanelGrid buttonNumbering();
PanelGrid buttonBacklight();

QList<PanelGrid> all();

} // namespace ButtonsPageTable
