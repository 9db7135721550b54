#pragma once

// Waits ms milliseconds while the window keeps handling its events (received
// datagrams, clicks, timers).
void PumpedPause(int ms);
