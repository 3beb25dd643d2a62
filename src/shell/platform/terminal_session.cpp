#include "shell/platform/terminal_session.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iterator>

#include "shell/platform/terminal_cells.h"
#include "shell/platform/terminal_keys.h"

// Last: its capability macros (lines, columns, ...) would clash with other headers.
#include <term.h>

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

std::atomic<int> endingSignal{0};
std::atomic<bool> resizeNoted{false};
std::atomic<bool> stopNoted{false};
std::atomic<bool> continueNoted{false};
int wakeWrite = -1;
// Whoever started us may have ignored SIGTSTP: then nobody would wake us up.
bool stopAllowed = true;

// Made ready at start-up for the crash handler, which may not call curses:
// the terminal modes found at start and the bytes that end curses' screen.
termios startModes;
bool startModesSaved = false;
char restoreBytes[512];
std::size_t restoreLength = 0;

void wake() {
    if (wakeWrite < 0) return;
    int saved = errno;
    char byte = 0;
    [[maybe_unused]] ssize_t written = write(wakeWrite, &byte, 1);
    errno = saved;
}

void onEndingSignal(int signal) {
    endingSignal = signal;
    wake();
}
void onResize(int) {
    resizeNoted = true;
    wake();
}
void onStop(int) {
    stopNoted = true;
    wake();
}
void onContinue(int) {
    continueNoted = true;
    wake();
}

void restoreTerminalNow() {
    if (restoreLength > 0) {
        [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, restoreBytes, restoreLength);
    }
    if (startModesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &startModes);
}

// Installed with SA_RESETHAND, so raising the signal again gets its default
// action: the core dump or the abort the user would have seen anyway.
void onCrash(int signal) {
    restoreTerminalNow();
    raise(signal);
}

constexpr int CrashFlags = static_cast<int>(SA_RESETHAND | SA_NODEFER);

struct Handler {
    int signal;
    void (*action)(int);
    int flags;
};

const Handler handlers[] = {
    {SIGINT, onEndingSignal, 0},    {SIGTERM, onEndingSignal, 0},
    {SIGHUP, onEndingSignal, 0},    {SIGWINCH, onResize, SA_RESTART},
    {SIGTSTP, onStop, SA_RESTART},  {SIGCONT, onContinue, SA_RESTART},
    {SIGSEGV, onCrash, CrashFlags}, {SIGBUS, onCrash, CrashFlags},
    {SIGFPE, onCrash, CrashFlags},  {SIGILL, onCrash, CrashFlags},
    {SIGABRT, onCrash, CrashFlags}, {SIGQUIT, onCrash, CrashFlags},
};
struct sigaction previousActions[std::size(handlers)];

void setAction(int signal, void (*action)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = action;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(signal, &sa, nullptr);
}

// A signal ignored by whoever started us (nohup, for one) stays ignored.
void installHandlers() {
    for (std::size_t i = 0; i < std::size(handlers); ++i) {
        sigaction(handlers[i].signal, nullptr, &previousActions[i]);
        bool ignored = previousActions[i].sa_handler == SIG_IGN;
        if (handlers[i].signal == SIGTSTP) stopAllowed = !ignored;
        if (ignored) continue;
        setAction(handlers[i].signal, handlers[i].action, handlers[i].flags);
    }
}

void restoreHandlers() {
    for (std::size_t i = 0; i < std::size(handlers); ++i)
        sigaction(handlers[i].signal, &previousActions[i], nullptr);
}

int collectRestoreByte(int c) {
    if (restoreLength < sizeof restoreBytes) restoreBytes[restoreLength++] = static_cast<char>(c);
    return c;
}

bool hasCapability(const char* name) {
    const char* value = tigetstr(name);
    // curses answers (char*)-1 for a name that is not a string capability.
    return value != nullptr &&
           value != reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr)
}

void prepareCrashRestore() {
    restoreLength = 0;
    for (const char* name : {"rmkx", "sgr0", "cnorm", "rmcup"})
        if (hasCapability(name)) tputs(tigetstr(name), 1, collectRestoreByte);
}

bool startColours() {
    if (!has_colors() || start_color() != OK || COLORS < 8 || COLOR_PAIRS < 64) return false;
    for (int fg = 0; fg < 8; ++fg)
        for (int bg = 0; bg < 8; ++bg)
            if (int pair = colourPair(fg, bg); pair != 0)
                init_pair(static_cast<short>(pair), static_cast<short>(cursesColour(fg)),
                          static_cast<short>(cursesColour(bg)));
    return true;
}

void teachExtraKeys() {
    for (const ExtraKeySequence& extra : extraKeySequences())
        if (key_defined(extra.bytes) == 0) define_key(extra.bytes, extra.keyCode);
}

}  // namespace

TerminalSession::TerminalSession() {
    try {
        start();
    } catch (...) {
        stop();
        throw;
    }
}

TerminalSession::~TerminalSession() {
    stop();
}

void TerminalSession::start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw TerminalStartError("standard input and output must be a terminal");
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') throw TerminalStartError("TERM is not set");

    // Only the character type: numbers must keep their decimal point whatever
    // the user's locale says.
    std::setlocale(LC_CTYPE, "");
    startModesSaved = tcgetattr(STDIN_FILENO, &startModes) == 0;

    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) throw TerminalStartError("cannot create a pipe");
    wakeRead_ = fds[0];
    wakeWrite = fds[1];
    // Before curses starts, so that it leaves these signals to us.
    installHandlers();

    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr)
        throw TerminalStartError(std::string("unknown terminal type \"") + term + "\"");
    if (!hasCapability("cup"))
        throw TerminalStartError(std::string("the terminal type \"") + term +
                                 "\" cannot move the cursor");

    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    teachExtraKeys();
    colours_ = startColours();
    prepareCrashRestore();
    // Until curses has once been through endwin it writes every cursor
    // movement to the terminal on its own; leaving at once, before anything
    // is shown, lets each later screen update go out in a single write.
    endwin();
}

void TerminalSession::stop() {
    if (screen_ != nullptr) {
        endwin();
        delscreen(screen_);
        screen_ = nullptr;
    }
    restoreLength = 0;
    if (wakeRead_ >= 0) {
        restoreHandlers();
        close(wakeRead_);
        close(wakeWrite);
        wakeRead_ = wakeWrite = -1;
    }
    endingSignal = 0;
}

int pendingEndingSignal() {
    return endingSignal.load();
}

TerminalSession::Events TerminalSession::takeEvents() {
    char drain[64];
    while (read(wakeRead_, drain, sizeof drain) > 0) {
    }
    if (int signal = endingSignal.load()) throw TerminalClosed{signal};
    return Events{resizeNoted.exchange(false), stopNoted.exchange(false),
                  continueNoted.exchange(false)};
}

void TerminalSession::suspend() {
    stopNoted = false;
    if (!stopAllowed) return;
    endwin();
    setAction(SIGTSTP, SIG_DFL, 0);
    // The whole job stops, as a shell expects of Ctrl-Z.
    kill(0, SIGTSTP);
    setAction(SIGTSTP, onStop, SA_RESTART);
}
