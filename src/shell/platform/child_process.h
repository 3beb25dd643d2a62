#pragma once
// Runs another program with bytes on its standard input, never waiting
// without limit: a child that neither reads nor ends is killed at the deadline.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ChildOutcome {
    bool started = false;
    bool timedOut = false;
    // An ending signal came while the child ran: it was stopped at once.
    bool interrupted = false;
    // The exit status; -1 when the child ended by a signal.
    int exitStatus = -1;

    bool succeeded() const { return started && !timedOut && exitStatus == 0; }
};

// argv[0] is looked up on PATH when it holds no "/". The child's output goes
// to /dev/null so that it cannot disturb the screen. It runs in a process
// group of its own, which is killed whole at the deadline, or as soon as the
// program is asked to end (SIGTERM and the like) or `stopRequested` says so.
ChildOutcome runWithInput(const std::vector<std::string>& argv, std::string_view input,
                          int timeoutMs, const std::function<bool()>& stopRequested = {});

// Whether `program` names an executable file in a directory of PATH.
bool programOnPath(std::string_view program);
