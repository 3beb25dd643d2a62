#pragma once
// The command-line verbs of the real binary as a script runs them: outside
// any terminal, in a classroom folder, stdout and stderr kept apart (or
// stdout sent to a file such as /dev/full), the pages for the printer
// appended to printer.out in that folder; and the saved formats those
// scripts print.
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct VerbRun {
    int status = 0;
    std::string out;
    std::string err;
};

VerbRun runVerbIn(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                  const std::string& stdoutTo = "");

// SUMWELL3.DAT with "Week 1" (Addition, 4 x 5, 2/2 digits, 1/2 decimals)
// and "Share" (Division, 3 x 4).
void writeFormats(const std::filesystem::path& directory);

// The lines of SUMWELL3.LOG.
std::vector<std::string> logLines(const std::filesystem::path& directory);

}  // namespace e2e
