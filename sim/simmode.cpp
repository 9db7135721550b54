/*
 * Keeps the process-wide list of modes that registerSimMode fills during static initialization.
 */
#include "simmode.h"

namespace {
// The list is a function-local static, so it is built on first use, before any registering file
// adds to it.
QList<SimMode> &modes()
{
    static QList<SimMode> list;
    return list;
}
} // namespace

bool registerSimMode(SimMode mode)
{
    modes().append(std::move(mode));
    return true;
}

const QList<SimMode> &simModes()
{
    return modes();
}
