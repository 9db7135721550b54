/*
 * Pauses for ms milliseconds by handing the wait to EventWait::pause.
 */
#include "pumpedpause.h"

#include "app/eventwait.h"

void PumpedPause(int ms)
{
    EventWait::pause(ms);
}
