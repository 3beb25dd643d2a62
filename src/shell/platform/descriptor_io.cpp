/*
 * Wraps the descriptor calls so that each returns 0 or a program error number, with interrupted
 * calls retried. The write functions loop until all bytes are out, and the two that count in
 * written report partial progress to their caller. Positioned reads and writes leave the file
 * position alone, so they can be mixed freely with readSome, which advances it. Locking and device
 * writes wait only up to a deadline, and stamps condense a stat result into a value that can be
 * compared later.
 */
#include "shell/platform/descriptor_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "shell/base/error_numbers.h"
#include "shell/base/file_block.h"
#include "shell/platform/sigpipe_block.h"
#include "shell/platform/terminal_session.h"

// Call this straight after the failing call, since a later library call may overwrite errno.
int lastError() {
    return errorFromErrno(errno);
}

// Two paths to one file, hard links included, give the same pair, which comparing paths would
// miss.
std::pair<std::uint64_t, std::uint64_t> identityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

int writeAll(int fd, std::string_view bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        // Each pass continues after the bytes already taken: if 4 of 10 went out, the next write
        // starts at byte 4 and asks for 6.
        ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        // Zero bytes taken from a non-empty request is treated as a full disk; looping on it might
        // never end.
        if (n == 0) return err::DiskFull;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

int writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    return writeAll(fd, bytes, written);
}

namespace {

using SteadyClock = std::chrono::steady_clock;

// False when `fd` took nothing until `deadline`, or an ending signal came.
bool roomBefore(int fd, SteadyClock::time_point deadline) {
    while (pendingEndingSignal() == 0) {
        // Rounding up keeps the last fraction of a millisecond: 0.4 ms left polls for 1 ms, where
        // truncation would give 0 and end the wait early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        // An error or hangup on the descriptor also counts as ready, so the caller's next write
        // meets the actual error. A poll that fails, for instance by a signal, falls through to
        // the loop test, which looks for an ending signal.
        if (ready > 0) return true;
        if (ready == 0) return false;
    }
    return false;
}

}  // namespace

int writeAllToDevice(int fd, std::string_view bytes, std::size_t& written,
                     std::chrono::milliseconds patience) {
    // Must be in place before the first write, so that a lost reader shows up as an error from
    // write.
    SigpipeBlock block;
    written = 0;
    auto deadline = SteadyClock::now() + patience;
    while (written < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Arises only on a descriptor opened non-blocking; on a blocking one the wait would happen
        // inside write, beyond the reach of the deadline.
        if (n < 0 && errno == EAGAIN) {
            if (!roomBefore(fd, deadline)) return err::DeviceUnavailable;
            continue;
        }
        if (n < 0) return lastError();
        if (n == 0) return err::DiskFull;
        written += static_cast<std::size_t>(n);
        // Progress renews the deadline, so patience limits each stall and not the whole transfer:
        // with 30 s, a reader that takes some bytes every 20 s is never given up on.
        deadline = SteadyClock::now() + patience;
    }
    return 0;
}

int writeAllAt(int fd, std::int64_t offset, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // Writing past the end of a regular file is allowed; the gap before offset then reads as
        // zero bytes.
        ssize_t n = pwrite(fd, bytes.data() + written, bytes.size() - written,
                           static_cast<off_t>(offset + static_cast<std::int64_t>(written)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return err::DiskFull;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

int readAt(int fd, std::int64_t offset, std::size_t count, std::string& out) {
    out.clear();
    while (out.size() < count) {
        // Growing by at most one block a pass keeps a large count on a short file from allocating
        // the whole count up front.
        std::size_t want = std::min(count - out.size(), FileBlockBytes);
        std::size_t had = out.size();
        out.resize(had + want);
        ssize_t n = pread(fd, out.data() + had, want,
                          static_cast<off_t>(offset + static_cast<std::int64_t>(had)));
        if (n < 0 && errno == EINTR) {
            out.resize(had);
            continue;
        }
        // A failure part way drops the blocks already read, so the caller gets either a usable
        // result or an empty string.
        if (n < 0) {
            out.clear();
            return lastError();
        }
        out.resize(had + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    return 0;
}

int readSome(int fd, std::size_t count, std::string& out) {
    std::size_t had = out.size();
    out.resize(had + count);
    ssize_t n = 0;
    do {
        n = read(fd, out.data() + had, count);
    } while (n < 0 && errno == EINTR);
    int error = n < 0 ? lastError() : 0;
    // Cuts the string back to what was read; a failed read counts as 0, which restores the
    // caller's original bytes.
    out.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    return error;
}

int lockExclusively(int fd, std::chrono::milliseconds patience) {
    constexpr auto poll = std::chrono::milliseconds(10);
    auto giveUp = std::chrono::steady_clock::now() + patience;
    // A blocking flock has no time limit, hence the non-blocking attempt repeated every 10 ms. The
    // first attempt comes before any clock check, so even zero patience tries once.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return lastError();
        if (std::chrono::steady_clock::now() > giveUp) return err::DiskNotReady;
        std::this_thread::sleep_for(poll);
    }
    return 0;
}

int syncDescriptor(int fd) {
    return fsync(fd) == 0 ? 0 : lastError();
}

// The flags let the same code sync a file or, with O_DIRECTORY, a folder, which is what makes a
// rename in it durable.
int syncPath(const std::filesystem::path& path, int flags) {
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return lastError();
    int result = syncDescriptor(fd);
    close(fd);
    return result;
}

FileStamp stampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    // Widened to 64 bits before multiplying; 2 s and 5 ns become 2000000005.
    stamp.modifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = std::int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

FileStamp stampOfPath(const std::filesystem::path& path) {
    struct stat st {};
    // Any failure of stat, not just a missing file, yields the default stamp.
    return stat(path.c_str(), &st) == 0 ? stampOf(st) : FileStamp{};
}
