#pragma once

#include "cli/clioptions.h"

class CliProgress;

// kalmo site plan|apply|report: a whole site from its folder.
namespace CliSiteCommands {
// The help of "kalmo site".
QString help();
// Reads the arguments after "site"; never prints.
CliCommand parse(const QStringList &arguments);
int run(const CliCommand &command, CliProgress &progress);
} // namespace CliSiteCommands
