#pragma once
// The command line: no arguments start the menus; --help and --version
// answer at once; a verb (print, reprint, log, list) with its options is
// handed back to run. Wrong usage gets one line on `err` and status 2.
#include <optional>
#include <ostream>

#include "verbs/verb_request.h"

struct CommandLine {
    // Set when the program ends at once with this status (help, version,
    // wrong usage).
    std::optional<int> status;
    // Set when a verb is to run; neither set: the menus.
    std::optional<VerbRequest> verb;
};

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);
