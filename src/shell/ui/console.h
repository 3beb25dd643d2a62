#pragma once
// The text console: drawing into the screen buffer with the printing rules the
// screens rely on, and reading keys from the face.
#include <deque>
#include <string>
#include <string_view>

#include "shell/base/console_face.h"
#include "shell/base/key.h"
#include "shell/base/screen_buffer.h"

class Console {
  public:
    explicit Console(ConsoleFace& face) : face_(face) {}

    ScreenBuffer& screen() { return screen_; }
    const ScreenBuffer& screen() const { return screen_; }

    void locate(int row, int column);
    void locate(int row, int column, bool cursorVisible);
    void setColor(int foreground, int background);
    void setCursorShape(CursorShape shape);
    void showCursor(bool visible);
    int cursorRow() const { return screen_.cursorRow; }
    int cursorColumn() const { return screen_.cursorColumn; }
    int foreground() const { return fg_; }
    int background() const { return bg_; }

    // Writes bytes at the cursor in the current colours, wrapping at column 80;
    // past row 25 output stays on row 25 instead of scrolling.
    void printText(std::string_view bytes);
    void printLine(std::string_view bytes = {});
    // A number as a print statement writes it: its text form and one blank.
    void printNumber(double value);
    void skip(int columns);
    void tab(int column);
    // Writes `count` copies of one byte (boxes, rules, blank fills).
    void printRepeated(unsigned char byte, int count);
    void clearScreen();

    // Blocks until a key arrives.
    Key waitKey();
    // Waits at most timeoutMs; an empty key when none came.
    Key waitKeyFor(int timeoutMs);
    // The pending key, or an empty key; never blocks.
    Key pollKey();
    // Discards every key already typed.
    void flushKeys();
    // Ends early when a key arrives; the key stays pending.
    void sleepFor(int milliseconds);
    // Prompt, then typed characters with echo until Enter.
    std::string inputLine(std::string_view prompt);

  private:
    void putByte(unsigned char byte);
    void newLine();
    Key nextKey(int timeoutMs);

    ConsoleFace& face_;
    ScreenBuffer screen_;
    int fg_ = 7;
    int bg_ = 0;
    // Set after a byte lands in column 80: the next byte starts a new row.
    bool wrapPending_ = false;
    std::deque<Key> pending_;
};
