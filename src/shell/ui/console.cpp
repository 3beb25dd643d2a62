/*
 * Prints text into a screen buffer and takes keys from the face. Printed text passes through
 * putByte, which decides where lines wrap. Drawing only changes the buffer; the face is shown it
 * when a key read or a sleep is about to wait. A key caught during a sleep queues in pending_ and
 * is handed out before the face is asked for more.
 */
#include "shell/ui/console.h"

#include <algorithm>

#include "shell/base/number_text.h"

void Console::locate(int row, int column) {
    // Positions off the screen are clamped, so row 0 becomes 1, and a wrap still owed from column
    // 80 is cancelled.
    screen_.cursorRow = std::clamp(row, 1, ScreenBuffer::Rows);
    screen_.cursorColumn = std::clamp(column, 1, ScreenBuffer::Columns);
    wrapPending_ = false;
}

void Console::locate(int row, int column, bool cursorVisible) {
    locate(row, column);
    screen_.cursorVisible = cursorVisible;
}

void Console::setColor(int foreground, int background) {
    fg_ = foreground & 7;
    bg_ = background & 7;
}

void Console::setCursorShape(CursorShape shape) {
    screen_.cursorShape = shape;
}

void Console::showCursor(bool visible) {
    screen_.cursorVisible = visible;
}

void Console::newLine() {
    // On the bottom row only the column changes, so the next text overwrites that row from column
    // 1.
    wrapPending_ = false;
    screen_.cursorColumn = 1;
    if (screen_.cursorRow < ScreenBuffer::Rows) ++screen_.cursorRow;
}

void Console::putByte(unsigned char byte) {
    if (wrapPending_) {
        // The bottom row never scrolls: what does not fit there is dropped.
        if (screen_.cursorRow == ScreenBuffer::Rows) return;
        newLine();
    }
    screen_.set(screen_.cursorRow, screen_.cursorColumn,
                Cell{byte, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
    if (screen_.cursorColumn == ScreenBuffer::Columns)
        wrapPending_ = true;
    else
        ++screen_.cursorColumn;
}

void Console::printText(std::string_view bytes) {
    for (char c : bytes) putByte(static_cast<unsigned char>(c));
}

void Console::printLine(std::string_view bytes) {
    printText(bytes);
    newLine();
}

void Console::printNumber(double value) {
    printText(printedNumber(value));
}

void Console::skip(int columns) {
    printRepeated(' ', columns);
}

void Console::printRepeated(unsigned char byte, int count) {
    for (int i = 0; i < count; ++i) putByte(byte);
}

void Console::tab(int column) {
    // A pending wrap counts as column 81, beyond every real column. From column 30, tab(10) starts
    // a new row and writes nine blanks to reach column 10.
    int current = wrapPending_ ? ScreenBuffer::Columns + 1 : screen_.cursorColumn;
    if (current > column) newLine();
    skip(column - screen_.cursorColumn);
}

void Console::clearScreen() {
    screen_.fill({' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
    locate(1, 1);
}

Key Console::nextKey(int timeoutMs) {
    if (!pending_.empty()) {
        Key key = pending_.front();
        pending_.pop_front();
        return key;
    }
    // A zero timeout is a poll and skips presenting the screen.
    if (timeoutMs != 0) face_.present(screen_);
    if (!face_.waitForKey(timeoutMs)) return {};
    return face_.readKey();
}

Key Console::waitKey() {
    return nextKey(-1);
}

Key Console::waitKeyFor(int timeoutMs) {
    // The floor of 1 keeps a zero or negative timeout from turning into a poll or into the endless
    // wait that -1 asks for.
    return nextKey(std::max(timeoutMs, 1));
}

Key Console::pollKey() {
    return nextKey(0);
}

void Console::flushKeys() {
    pending_.clear();
    face_.discardTypeAhead();
}

void Console::sleepFor(int milliseconds) {
    if (!pending_.empty()) return;
    face_.present(screen_);
    if (face_.waitForKey(milliseconds)) pending_.push_back(face_.readKey());
}

std::string Console::inputLine(std::string_view prompt) {
    printText(prompt);
    std::string typed;
    for (;;) {
        Key key = waitKey();
        if (key == "\r") return typed;
        if (key == "\b") {
            if (typed.empty()) continue;
            typed.pop_back();
            // putByte moves the cursor on, so it is set back both before and after the blank.
            locate(screen_.cursorRow, screen_.cursorColumn - 1);
            putByte(' ');
            locate(screen_.cursorRow, screen_.cursorColumn - 1);
        } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127 &&
                   screen_.cursorColumn < ScreenBuffer::Columns) {
            // The answer stays on its row: the rows below belong to other texts.
            typed += key;
            printText(key);
        }
    }
}
