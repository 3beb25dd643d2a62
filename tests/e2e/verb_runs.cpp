/*
 * Starts the sumwell3 binary in a chosen folder without a terminal and returns its exit status and
 * its two output streams as separate strings. The streams travel through files, by default in the
 * system's temporary directory and removed once read. Beside that, a fixed formats file can be
 * laid into a folder before a run, and the print log read back line by line after one.
 */
#include "verb_runs.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>

#include "teacher_steps.h"
#include "tmux_session.h"

namespace e2e {

namespace fs = std::filesystem;

VerbRun runVerbIn(const fs::path& directory, const std::vector<std::string>& arguments,
                  const std::string& stdoutTo) {
    // Outside the folder, which may be full, and apart for runs started
    // together.
    static std::atomic<int> runs{0};
    fs::path streams = fs::temp_directory_path() /
                       ("sumwell-verb-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    fs::path err = streams.string() + ".err";
    fs::path out = stdoutTo.empty() ? fs::path(streams.string() + ".out") : fs::path(stdoutTo);
    // The paths reach the shell as positional parameters, so blanks or quotes in them need no
    // escaping. After shift 3, "$@" is the binary with its arguments, and exec puts it in the
    // shell's place, so the status is the binary's own.
    std::vector<std::string> argv{"env",
                                  "SUMWELL_PRINTER=" + (directory / "printer.out").string(),
                                  "sh",
                                  "-c",
                                  "cd \"$1\" && out=$2 && err=$3 && shift 3 && exec \"$@\" "
                                  ">\"$out\" 2>\"$err\"",
                                  "sh",
                                  directory.string(),
                                  out.string(),
                                  err.string(),
                                  TmuxSession::binary().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    VerbRun run;
    std::string ignored;
    run.status = runCommand(argv, ignored);
    run.err = readFile(err);
    // A caller's own target, such as /dev/full, is neither read nor removed, so run.out stays
    // empty.
    if (stdoutTo.empty()) run.out = readFile(out);
    std::error_code gone;
    fs::remove(err, gone);
    if (stdoutTo.empty()) fs::remove(out, gone);
    return run;
}

namespace {

void appendWord(std::string& bytes, int value) {
    // Low byte first: 99 becomes 63 00, and -1 becomes ff ff.
    auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes += static_cast<char>(word & 0xff);
    bytes += static_cast<char>(word >> 8);
}

// One 71-byte record of the formats file: across, down, digits (top,
// middle, bottom), decimals (the same) and the three ranges.
std::string formatRecord(std::string name, std::string operation, const std::vector<int>& words) {
    name.resize(20, ' ');
    operation.resize(15, ' ');
    std::string bytes = name + operation;
    for (int value : words) appendWord(bytes, value);
    // Fourteen words given leave four zero words: 20 + 15 + 18 * 2 = 71 bytes.
    for (std::size_t i = words.size(); i < 18; ++i) appendWord(bytes, 0);
    return bytes;
}

}  // namespace

void writeFormats(const fs::path& directory) {
    std::ofstream out(directory / "SUMWELL3.DAT", std::ios::binary);
    out << formatRecord("Week 1", "Addition", {4, 5, 2, 0, 2, 1, 0, 2, 10, 99, 10, 50, 10, 50})
        << formatRecord("Share", "Division", {3, 4, 1, 0, 2, 1, 0, 1, 2, 9, 10, 99, 10, 99});
}

std::vector<std::string> logLines(const fs::path& directory) {
    std::vector<std::string> lines;
    std::ifstream in(directory / "SUMWELL3.LOG", std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace e2e
