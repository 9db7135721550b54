/*
 * Thin free-function front for EventWait::pause.
 */
#include "pumpedpause.h"

#include "base/eventwait.h"

void PumpedPause(int ms)
{
    EventWait::pause(ms);
}
