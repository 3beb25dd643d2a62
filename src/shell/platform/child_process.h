#pragma once
// Runs another program with bytes on its standard input, never waiting
// without limit: a child that neither reads nor ends is killed at the deadline.
#include <string>
#include <string_view>
#include <vector>

struct ChildOutcome {
    bool started = false;
    bool timedOut = false;
    // The exit status; -1 when the child ended by a signal.
    int exitStatus = -1;

    bool succeeded() const { return started && !timedOut && exitStatus == 0; }
};

// argv[0] is looked up on PATH when it holds no "/". The child's output goes
// to /dev/null so that it cannot disturb the screen.
ChildOutcome runWithInput(const std::vector<std::string>& argv, std::string_view input,
                          int timeoutMs);

// Whether `program` names an executable file in a directory of PATH.
bool programOnPath(std::string_view program);
