#pragma once
// The terminal's life cycle: one object sets the terminal up and always gives the
// terminal back as it was, on a normal end, on SIGINT/SIGTERM/SIGHUP, and on a
// crash signal (the terminal is restored, then the signal takes its course).
// Signal handlers only note what happened and wake the key wait through a
// self-pipe; the face acts on it between reads.
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/platform/terminal_capabilities.h"

// The terminal cannot be used: no terminal on stdin/stdout, an unknown
// terminal type, or one without cursor addressing.
struct TerminalStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown out of the key wait when the user's terminal goes away or a signal
// asks the program to end. Deliberately not a std::exception, so that no
// screen's error handling can swallow it on the way to main.
struct TerminalClosed {
    // The signal that asked for the end; 0 when the input closed.
    int signal = 0;
};

// The signal that asked the program to end, or 0: lets work that waits on
// something else (a printer command) stop early; the key wait then throws.
int pendingEndingSignal();

// What takes the terminal for the program: its own screen where it has one,
// the line-drawing set made the alternate character set, and the keypad in
// the mode its key strings describe.
std::string terminalTakingBytes(const TerminalCapabilities& capabilities);
// What gives a terminal of `rows` rows back: plain attributes, the cursor
// shown, the keypad as it was, and the screen as it was where the terminal
// has a screen of the program's own; else the program's screen cleared, so
// that neither the last box nor the menu bar stays behind the prompt.
std::string terminalLeavingBytes(const TerminalCapabilities& capabilities, int rows);

class TerminalSession {
  public:
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Readable when a signal has something for the face to do.
    int wakeDescriptor() const { return wakeRead_; }
    // Empties the self-pipe and reports what the signals asked for; throws
    // TerminalClosed once an ending signal has come.
    struct Events {
        bool resized = false;
        bool suspend = false;
        bool continued = false;
    };
    Events takeEvents();

    // Gives the terminal back, stops the job like Ctrl-Z in any other
    // program, and takes the terminal again when the job goes on; the caller
    // redraws everything.
    void suspend();
    // Stopped from outside, the shell may have changed the terminal's modes.
    void takeModesAgain();

    const TerminalCapabilities& capabilities() const { return capabilities_; }
    void send(std::string_view bytes);
    // Drops what has been typed and not read yet.
    void discardInput();

  private:
    void start();
    void stop();
    void takeTerminal();
    void giveBack();
    void prepareCrashRestore();

    int wakeRead_ = -1;
    bool described_ = false;
    bool holding_ = false;
    TerminalCapabilities capabilities_;
};
