#pragma once
// The real terminal: shows the screen buffer through curses and turns what
// the terminal sends into the program's keys. A terminal smaller than 80 x 25
// gets a message instead of the screen, and keys wait until it is big enough.
#include <array>

#include "shell/base/console_face.h"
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
    struct Glyph {
        wchar_t ch;
        unsigned int attributes;
    };
    Glyph glyphFor(unsigned char byte) const;
    // Hands the cells of the screen shown to curses and refreshes; with
    // `inWindow`, only those that differ from it.
    void draw(const ScreenBuffer* inWindow);
    void drawTooSmall();
    void redrawAll();
    void fitToTerminal();
    void suspend();
    void serviceSignals();
    bool takeInput();
    Key escapeOrUnknownSequence();
    void waitForInput(int timeoutMs);

    TerminalSession& session_;
    std::array<Glyph, 256> glyphs_{};
    ScreenBuffer shown_;
    Key pending_;
    bool tooSmall_ = false;
    int cursorMode_ = -1;
};
