/*
 * Forks a child, gives it a private mount namespace with a tmpfs over the folder, and runs the
 * check there. The answer travels back through a pipe as plain text, while the exit status tells
 * the parent whether the disk could be mounted at all. The parent reads the pipe to its end before
 * it waits, since a child with a long answer would otherwise block on a full pipe and not exit.
 */
#include "support/small_disk.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace {

constexpr int NoDisk = 3;

// In the child: the folder on a tmpfs of `bytes` that no other process sees.
bool mountSmallDisk(const std::filesystem::path& folder, std::size_t bytes) {
    if (unshare(CLONE_NEWNS) != 0) return false;
    // Without private propagation the tmpfs could spread from a shared root mount back into the
    // parent's namespace.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(bytes);
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string failureOnASmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                                const std::function<std::string()>& check,
                                std::string& skipReason) {
    skipReason.clear();
    int report[2];
    if (pipe(report) != 0) {
        skipReason = "no pipe to the child";
        return "";
    }
    // Output still buffered here would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        skipReason = "no child process could be started";
        return "";
    }
    if (child == 0) {
        close(report[0]);
        if (!mountSmallDisk(folder, bytes)) _exit(NoDisk);
        std::string failure;
        try {
            failure = check();
        } catch (const std::exception& e) {
            failure = std::string("exception: ") + e.what();
        }
        ssize_t ignored = write(report[1], failure.data(), failure.size());
        static_cast<void>(ignored);
        _exit(0);
    }
    // The read below sees the end of the pipe once no write end is open, the parent's own
    // included.
    close(report[1]);
    std::string failure = readAll(report[0]);
    close(report[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == NoDisk) {
        skipReason = "no tmpfs could be mounted (that needs the superuser)";
        return "";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the check ended abnormally";
    return failure;
}
