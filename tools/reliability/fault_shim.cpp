// Preloaded into the real program by the reliability drive: once armed by
// SIGUSR2, the N-th call of one file function fails once with a given errno,
// and every later call goes through. SUMWELL_FAULT="rename:1:5" fails the
// first rename after arming with EIO. Nothing happens before the signal, so
// the program starts, reads its files and draws its screens untouched.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool> armed{false};
std::atomic<int> callsLeft{0};
char target[32] = "";
int failErrno = EIO;

void arm(int) {
    armed = true;
}

__attribute__((constructor)) void readSetting() {
    const char* setting = std::getenv("SUMWELL_FAULT");
    if (!setting) return;
    int nth = 0;
    if (std::sscanf(setting, "%31[^:]:%d:%d", target, &nth, &failErrno) < 2) return;
    callsLeft = nth;
    struct sigaction sa {};
    sa.sa_handler = arm;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &sa, nullptr);
}

// True when this call of `function` is the one to fail.
bool failsNow(const char* function) {
    if (!armed || std::strcmp(function, target) != 0) return false;
    if (callsLeft.fetch_sub(1) != 1) return false;
    errno = failErrno;
    return true;
}

// The terminal, the self-pipe and the printer's pipe are left alone: only
// calls on files and folders count.
bool failsNow(const char* function, int fd) {
    struct stat st {};
    if (!armed || fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return false;
    return failsNow(function);
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (failsNow("open")) return -1;
    static auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t count) {
    if (failsNow("write", fd)) return -1;
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    if (failsNow("pwrite", fd)) return -1;
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, bytes, count, offset);
}

ssize_t pread(int fd, void* bytes, size_t count, off_t offset) {
    if (failsNow("pread", fd)) return -1;
    static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return real(fd, bytes, count, offset);
}

int fsync(int fd) {
    if (failsNow("fsync", fd)) return -1;
    static auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

int close(int fd) {
    static auto real = next<int (*)(int)>("close");
    // A failing close still lets the descriptor go, as the kernel does.
    if (failsNow("close", fd)) {
        int saved = errno;
        real(fd);
        errno = saved;
        return -1;
    }
    return real(fd);
}

int rename(const char* from, const char* to) {
    if (failsNow("rename")) return -1;
    static auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int unlink(const char* path) {
    if (failsNow("unlink")) return -1;
    static auto real = next<int (*)(const char*)>("unlink");
    return real(path);
}
}
