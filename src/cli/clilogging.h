#pragma once

// What the core logs (kalmo.link, kalmo.lan, kalmo.config, ...) is for the
// window's developers and for a user who asks for it: a script reading the
// command line's standard error gets progress and messages only. With -v the
// categories speak, the raw frames aside (the traffic lines of kalmo.log say
// the same in a form that can be read).
namespace CliLogging {
// Called once in main before anything logs. QT_LOGGING_RULES still has the
// last word, so a developer can ask for any category.
void setVerbose(bool verbose);
} // namespace CliLogging
