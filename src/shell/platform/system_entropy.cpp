#include "shell/platform/system_entropy.h"

#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A kernel without getrandom (or a sandbox that refuses it) still must not
// give every copy the same start: the clock's nanoseconds differ between
// copies started together, and the process number tells apart those that
// read the same one.
std::uint32_t clockAndProcess() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    auto nanoseconds = static_cast<std::uint32_t>(now.tv_nsec);
    return nanoseconds ^ (static_cast<std::uint32_t>(getpid()) * 2654435761U);
}

}  // namespace

std::uint32_t systemEntropy() {
    std::uint32_t bits = 0;
    ssize_t got = -1;
    do {
        got = getrandom(&bits, sizeof bits, 0);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof bits)) bits = clockAndProcess();
    return bits & 0xFFFFFF;
}
