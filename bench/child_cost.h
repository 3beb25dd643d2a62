/*
 * Forks a child that runs the given program with its standard streams redirected, waits for that
 * one child and turns its exit status and the kernel's accounting into a ChildCost. The time and
 * memory are filled in even when the program exits with an error, so read succeeded before using
 * them.
 */
#pragma once
// What running another program costs: wall time and the child's own peak
// resident memory (wait4), its input from a file and its output to another.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

struct ChildCost {
    bool succeeded = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

// argv must not be empty, and argv[0] must be a path because execv does not search PATH.
inline ChildCost runMeasured(const std::vector<std::string>& argv, const std::string& input,
                             const std::string& output) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.c_str(), O_RDONLY);
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || null < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    ChildCost cost;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return cost;
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50.
    cost.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    cost.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}
