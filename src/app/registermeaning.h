#pragma once

// Qt
#include <QString>

// What a register means to the installer, from the program's own tables: the
// panel register map's field (with its button, sensor or field number), the blind
// outputs, or a DALI record and its word. Empty for a register none of them knows.
QString RegisterMeaning(int reg);
