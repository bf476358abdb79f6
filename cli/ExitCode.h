#pragma once

// Exit status of zarvo-cli.
enum ExitCode : int {
    ExitOk = 0,        // success
    ExitFailed = 1,    // the exchange with the tracker failed (or was interrupted)
    ExitUsage = 2,     // usage error, bad input file or missing configuration value
    ExitPin = 3,       // the tracker rejected the PIN
    ExitNoTracker = 4, // no tracker: not found, busy, no answer, port cannot be opened
};
