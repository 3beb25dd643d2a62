#pragma once
// The real terminal: shows the screen buffer and turns what the terminal
// sends into the program's keys. A terminal smaller than 80 x 25 gets a
// message instead of the screen, and keys wait until it is big enough.
#include <string>

#include "shell/base/console_face.h"
#include "shell/platform/terminal_keys.h"
#include "shell/platform/terminal_painter.h"
#include "shell/platform/terminal_session.h"

class TerminalFace : public ConsoleFace {
  public:
    explicit TerminalFace(TerminalSession& session);

    void present(const ScreenBuffer& screen) override;
    // Throws TerminalClosed when the terminal goes away or a signal ends the
    // program.
    bool waitForKey(int timeoutMs) override;
    Key readKey() override;
    void discardTypeAhead() override;

  private:
    void redrawAll();
    void fitToTerminal();
    void suspend();
    void serviceSignals();
    bool takeKey(bool final);
    // Waits for input or a signal; true when input is ready to read.
    bool waitForInput(int timeoutMs);
    void readInput();

    TerminalSession& session_;
    TerminalPainter painter_;
    KeySequences sequences_;
    int escapeDelayMs_;
    ScreenBuffer shown_;
    std::string output_;
    std::string input_;
    Key pending_;
    int columns_ = 0;
    int rows_ = 0;
    bool tooSmall_ = false;
    // A screen has been handed over. The terminal shows all of it unless it
    // is too small: that changes only in fitToTerminal, which redraws.
    bool presented_ = false;
};
