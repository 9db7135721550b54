#pragma once

// Puts the program's own accessibility interfaces in place of Qt's (labels read
// as text, groups named by their titles). Safe to call more than once.
void installAccessibleFactories();
