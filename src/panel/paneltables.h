#pragma once

#include "panelcommand.h"

// Every table the panel pages are built from, so one check can hold them all
// against the register map.
namespace PanelTables {

struct NamedGrid
{
    QString page;
    PanelGrid grid;
};

QList<NamedGrid> allGrids();

} // namespace PanelTables
