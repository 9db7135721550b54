#pragma once

// What the command line's exit status says, so a script can tell a missing
// link from a device that did not answer and from a mistyped command.
namespace CliExit {
enum Code : int {
    Success = 0,
    Failure = 1,        // a file could not be read or written
    BadInput = 2,       // bad arguments or values: nothing was sent
    NoLink = 3,         // no port, no connection, no module answered
    NoConfirmation = 4, // the device did not confirm a write or answer a read
    Differences = 5,    // the device holds something other than the file
};
} // namespace CliExit
