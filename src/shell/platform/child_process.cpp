/*
 * Starts a program with the given bytes on its standard input and waits for it under one deadline.
 * runWithInput spawns the child, feeds the pipe through writeAll, closes it so that the child sees
 * the end of its input, then polls in waitForExit. Both steps share one Wait, so time spent
 * writing is taken from the time left for exiting, and a stop noticed in either is kept for the
 * outcome. When either gives up, the child's group is killed and the child reaped.
 */
#include "shell/platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "shell/platform/sigpipe_block.h"
#include "shell/platform/terminal_session.h"

extern char** environ;

namespace {

using SteadyClock = std::chrono::steady_clock;

// Longest poll on a full pipe, in milliseconds, before the stop conditions are looked at again.
constexpr int StopCheckMs = 20;

// Until the deadline, or until the wait is to stop early.
struct Wait {
    SteadyClock::time_point deadline;
    const std::function<bool()>& stopRequested;
    bool stopped = false;

    // Once true it stays true, so that runWithInput can tell an early stop from a passed deadline.
    bool stop() {
        stopped = stopped || pendingEndingSignal() != 0 || (stopRequested && stopRequested());
        return stopped;
    }
};

int millisecondsLeft(SteadyClock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// False when the deadline passed before everything was written; a child that
// closed its input early counts as written (its exit status tells the rest).
bool writeAll(int fd, std::string_view bytes, Wait& wait) {
    SigpipeBlock block;
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            int left = millisecondsLeft(wait.deadline);
            if (left == 0 || wait.stop()) return false;
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, std::min(left, StopCheckMs));
            continue;
        }
        return true;
    }
    return true;
}

// The exit status, or nothing when the deadline passed first.
bool waitForExit(pid_t pid, Wait& wait, int& status) {
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        // When waitpid itself fails, as with ECHILD, there is no status to read; -1 makes
        // runWithInput report exit status -1.
        if (done < 0 && errno != EINTR) {
            status = -1;
            return true;
        }
        if (millisecondsLeft(wait.deadline) == 0 || wait.stop()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

ChildOutcome runWithInput(const std::vector<std::string>& argv, std::string_view input,
                          int timeoutMs, const std::function<bool()>& stopRequested) {
    ChildOutcome outcome;
    if (argv.empty()) return outcome;
    int fds[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of the child; a write end inherited there
    // would hold the pipe open, and the child could wait forever for the end of its input.
    if (pipe2(fds, O_CLOEXEC) != 0) return outcome;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, pipeDefault;
    sigemptyset(&none);
    sigemptyset(&pipeDefault);
    sigaddset(&pipeDefault, SIGPIPE);
    // The signal mask and ignored signals survive exec, so the child is given an empty mask and
    // SIGPIPE at its default.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipeDefault);
    // Group 0 makes the child leader of a new group numbered by its pid, which kill(-pid) below
    // relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawnError = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // With the parent's read end still open, writing after the child closed its input would not
    // fail with EPIPE.
    close(fds[0]);
    if (spawnError != 0) {
        close(fds[1]);
        return outcome;
    }
    outcome.started = true;

    Wait wait{SteadyClock::now() + std::chrono::milliseconds(timeoutMs), stopRequested};
    // A full pipe then gives EAGAIN, and writeAll can watch the deadline instead of hanging in
    // write.
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    bool written = writeAll(fds[1], input, wait);
    close(fds[1]);
    int status = 0;
    if (!written || !waitForExit(pid, wait, status)) {
        // The whole group, so that a command the shell started goes too.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        // Collects the killed child, so that no zombie stays.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.interrupted = wait.stopped;
        outcome.timedOut = !wait.stopped;
        return outcome;
    }
    outcome.exitStatus = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool programOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty PATH entry, as in "/bin::/usr/bin", means the current directory.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + std::string(program);
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}
