#pragma once

#include "cli/clioptions.h"

class CliProgress;

// discover and set-ip: the module search and the save of network settings.
namespace CliLanCommands {
int discover(const CliCommand &command, CliProgress &progress);
int setIp(const CliCommand &command, CliProgress &progress);
} // namespace CliLanCommands
