#pragma once

// Qt
#include <QString>

// The bash completion of kalmo is written from the command table when kalmo is
// built, so a command or option added to the table completes without a second
// list to keep in step: these are the script's functions that hold the table,
// completion.bash the ones that use them.
namespace CliCompletion {
QString bashTable();
} // namespace CliCompletion
