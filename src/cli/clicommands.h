#pragma once

#include "cli/clioptions.h"

class CliProgress;

// The command line's commands over the program's core. Results go to standard
// output, progress and messages to standard error; the return value is the
// exit status (CliExit).
namespace CliCommands {
int run(const CliCommand &command, CliProgress &progress);
} // namespace CliCommands
