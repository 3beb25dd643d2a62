#include "shell/platform/terminal_session.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "shell/platform/descriptor_io.h"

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

// Made ready at start-up for the crash handler, which may call only
// async-signal-safe functions: the terminal modes found at start and the
// bytes that leave the program's screen.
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

const Handler SignalHandlers[] = {
    {SIGINT, onEndingSignal, 0},    {SIGTERM, onEndingSignal, 0},
    {SIGHUP, onEndingSignal, 0},    {SIGWINCH, onResize, SA_RESTART},
    {SIGTSTP, onStop, SA_RESTART},  {SIGCONT, onContinue, SA_RESTART},
    {SIGSEGV, onCrash, CrashFlags}, {SIGBUS, onCrash, CrashFlags},
    {SIGFPE, onCrash, CrashFlags},  {SIGILL, onCrash, CrashFlags},
    {SIGABRT, onCrash, CrashFlags}, {SIGQUIT, onCrash, CrashFlags},
};
struct sigaction previousActions[std::size(SignalHandlers)];

void setAction(int signal, void (*action)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = action;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(signal, &sa, nullptr);
}

// A signal ignored by whoever started us (nohup, for one) stays ignored.
void installHandlers() {
    for (std::size_t i = 0; i < std::size(SignalHandlers); ++i) {
        sigaction(SignalHandlers[i].signal, nullptr, &previousActions[i]);
        bool ignored = previousActions[i].sa_handler == SIG_IGN;
        if (SignalHandlers[i].signal == SIGTSTP) stopAllowed = !ignored;
        if (ignored) continue;
        setAction(SignalHandlers[i].signal, SignalHandlers[i].action, SignalHandlers[i].flags);
    }
}

void restoreHandlers() {
    for (std::size_t i = 0; i < std::size(SignalHandlers); ++i)
        sigaction(SignalHandlers[i].signal, &previousActions[i], nullptr);
}

// Raw: every byte reaches the program as it is typed, Ctrl-C and Ctrl-Z
// included, nothing is echoed, and the painter's bytes leave untranslated.
void setProgramModes() {
    if (!startModesSaved) return;
    termios modes = startModes;
    cfmakeraw(&modes);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

int terminalRows() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
    return 25;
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
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
        throw TerminalStartError(std::string("unknown terminal type \"") + term + "\"");
    described_ = true;
    capabilities_ = loadTerminalCapabilities();
    if (!capabilities_.canAddressCursor())
        throw TerminalStartError(std::string("the terminal type \"") + term +
                                 "\" cannot move the cursor");
    startModesSaved = tcgetattr(STDIN_FILENO, &startModes) == 0;

    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) throw TerminalStartError("cannot create a pipe");
    wakeRead_ = fds[0];
    wakeWrite = fds[1];
    installHandlers();
    prepareCrashRestore();
    takeTerminal();
}

void TerminalSession::takeTerminal() {
    setProgramModes();
    send(terminalTakingBytes(capabilities_));
    holding_ = true;
}

void TerminalSession::prepareCrashRestore() {
    std::string bytes = terminalLeavingBytes(capabilities_, terminalRows());
    restoreLength = std::min(bytes.size(), sizeof restoreBytes);
    bytes.copy(restoreBytes, restoreLength);
}

void TerminalSession::giveBack() {
    if (!holding_) return;
    send(terminalLeavingBytes(capabilities_, terminalRows()));
    if (startModesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &startModes);
    holding_ = false;
}

void TerminalSession::send(std::string_view bytes) {
    // A terminal that has gone away takes nothing more; the key wait finds
    // out and ends the program.
    writeAll(STDOUT_FILENO, bytes);
}

void TerminalSession::discardInput() {
    tcflush(STDIN_FILENO, TCIFLUSH);
}

void TerminalSession::takeModesAgain() {
    setProgramModes();
}

void TerminalSession::stop() {
    giveBack();
    restoreLength = 0;
    if (wakeRead_ >= 0) {
        restoreHandlers();
        close(wakeRead_);
        close(wakeWrite);
        wakeRead_ = wakeWrite = -1;
    }
    if (described_) {
        del_curterm(cur_term);
        described_ = false;
    }
    endingSignal = 0;
}

int pendingEndingSignal() {
    return endingSignal.load();
}

std::string terminalTakingBytes(const TerminalCapabilities& capabilities) {
    // The alternate screen is entered once; the first screen drawn clears it.
    // Until enacs, the set that smacs shifts into may be plain ASCII (it is
    // on screen and tmux), and every frame would show as "lqqqk". It comes
    // after smcup: a terminal that saves the character sets on entering its
    // program screen then gives the user's back on leaving it.
    return capabilities.enterScreen + capabilities.enableAlternate + capabilities.keypadOn;
}

std::string terminalLeavingBytes(const TerminalCapabilities& capabilities, int rows) {
    // The attributes go first: on a terminal with background colour erase
    // the clear would otherwise fill the screen with the program's colour.
    std::string bytes = capabilities.attributesOff;
    if (capabilities.leaveScreen.empty())
        bytes += capabilities.clearScreen;
    else
        bytes += withParameters(capabilities.cursorAddress, rows - 1, 0);
    return bytes + capabilities.cursorNormal + capabilities.keypadOff + capabilities.leaveScreen;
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
    giveBack();
    setAction(SIGTSTP, SIG_DFL, 0);
    // The whole job stops, as a shell expects of Ctrl-Z.
    kill(0, SIGTSTP);
    // The SIGCONT that woke us is answered here: the modes are taken below
    // and the caller redraws, so the key wait need not do both again.
    continueNoted = false;
    setAction(SIGTSTP, onStop, SA_RESTART);
    takeTerminal();
}
