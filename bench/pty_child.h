#pragma once
// What the terminal benchmarks share: a program started on a pseudo-terminal
// of 80 x 25, the keys as a terminal in keypad mode sends them, and the
// kernel's figures of a running program.
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bytes {
constexpr std::string_view Right = "\033OC";
constexpr std::string_view Left = "\033OD";
constexpr std::string_view Down = "\033OB";
constexpr std::string_view Up = "\033OA";
constexpr std::string_view Enter = "\r";
constexpr std::string_view PgDn = "\033[6~";
constexpr std::string_view PgUp = "\033[5~";
constexpr std::string_view Backspace = "\177";
}  // namespace bytes

struct PtyChild {
    pid_t pid = -1;
    int master = -1;
};

// Runs `argv` (argv[0] a path) in `directory` (unless empty) with TERM=`term`
// in a UTF-8 locale, on a new 80 x 25 pseudo-terminal.
inline PtyChild startOnPty(const std::vector<std::string>& argv,
                           const std::filesystem::path& directory, const std::string& term) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    PtyChild child;
    child.pid = forkpty(&child.master, nullptr, nullptr, &size);
    if (child.pid < 0) throw std::runtime_error("forkpty failed");
    if (child.pid == 0) {
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
        setenv("TERM", term.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return child;
}

// The text of /proc/<pid>/<name>.
inline std::string readProc(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A number field of /proc/<pid>/status ("VmHWM", "voluntary_ctxt_switches").
inline long statusField(pid_t pid, std::string_view name) {
    std::istringstream status(readProc(pid, "status"));
    std::string prefix = std::string(name) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return 0;
}
