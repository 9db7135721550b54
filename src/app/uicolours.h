#pragma once

// Qt
#include <QColor>

#include "base/statuscolour.h"

class QWidget;

// The real colours behind the status colours: yellow 255,255,0, lime 0,255,0,
// red 255,0,0, and the system's button-face and window colours.
QColor uiColour(StatusColour colour);

// Gives a field (label or panel) the text, background and weight of a status.
void applyStatusField(QWidget *field, const StatusField &status);
void setBackground(QWidget *widget, StatusColour colour);
