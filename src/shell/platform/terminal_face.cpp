#include "shell/platform/terminal_face.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cwchar>
#include <utility>

#include "shell/base/cp437.h"
#include "shell/platform/terminal_cells.h"
#include "shell/platform/terminal_keys.h"

namespace {

// Ctrl-Z arrives as a byte in raw mode; it stops the program as a shell user
// expects.
constexpr wint_t SuspendByte = 26;
constexpr wint_t EscByte = 27;
// How far an unknown escape sequence is read before giving up on its end.
constexpr int LongestSequence = 32;

// Whether the terminal, in the user's locale, shows the glyph in one column.
bool showsGlyph(char32_t glyph) {
    if (glyph >= 32 && glyph < 127) return true;
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    auto wide = static_cast<wchar_t>(glyph);
    return std::wcrtomb(bytes, wide, &state) != static_cast<std::size_t>(-1) && wcwidth(wide) == 1;
}

std::string tooSmallMessage(int columns, int rows) {
    return "SUMWELL 3 needs a terminal of at least 80 x 25 - now " + std::to_string(columns) + "x" +
           std::to_string(rows);
}

}  // namespace

TerminalFace::TerminalFace(TerminalSession& session) : session_(session) {
    for (int byte = 0; byte < 256; ++byte)
        glyphs_[byte] = glyphFor(static_cast<unsigned char>(byte));
    fitToTerminal();
}

TerminalFace::Glyph TerminalFace::glyphFor(unsigned char byte) const {
    char32_t glyph = cp437ToUnicode(byte);
    if (showsGlyph(glyph)) return {static_cast<wchar_t>(glyph), A_NORMAL};
    NarrowGlyph narrow = narrowGlyph(glyph);
    if (!narrow.lineDrawing) return {static_cast<wchar_t>(narrow.ch), A_NORMAL};
    // curses knows how this terminal draws lines: Unicode or its alternate set.
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attributes = A_NORMAL;
    short pair = 0;
    getcchar(NCURSES_WACS(narrow.ch), text, &attributes, &pair, nullptr);
    return {text[0], static_cast<unsigned int>(attributes)};
}

void TerminalFace::present(const ScreenBuffer& screen) {
    // While the screen is shown, curses' window holds what was presented
    // last, so only the cells that differ need handing to it again.
    ScreenBuffer previous = std::exchange(shown_, screen);
    if (!tooSmall_) draw(&previous);
}

void TerminalFace::draw(const ScreenBuffer* inWindow) {
    bool colours = session_.hasColours();
    for (int row = 1; row <= ScreenBuffer::Rows; ++row) {
        if (inWindow != nullptr && inWindow->sameRow(shown_, row)) continue;
        for (int column = 1; column <= ScreenBuffer::Columns; ++column) {
            Cell cell = shown_.at(row, column);
            if (inWindow != nullptr && inWindow->at(row, column) == cell) continue;
            const Glyph& glyph = glyphs_[cell.ch];
            attr_t attributes = glyph.attributes;
            short pair = 0;
            if (colours) {
                pair = static_cast<short>(colourPair(cell.fg, cell.bg));
            } else if (cell.bg != 0) {
                // Without colours: light backgrounds reversed, white text on
                // them (key help, highlights) bold as well.
                attributes |= A_REVERSE | (cell.fg == 7 && cell.bg != 7 ? A_BOLD : A_NORMAL);
            }
            wchar_t text[2] = {glyph.ch, L'\0'};
            cchar_t out;
            setcchar(&out, text, attributes, pair, nullptr);
            // The bottom right cell answers ERR (the cursor cannot move on)
            // but is drawn all the same.
            mvwadd_wch(stdscr, row - 1, column - 1, &out);
        }
    }
    int mode = !shown_.cursorVisible ? 0 : shown_.cursorShape == CursorShape::Block ? 2 : 1;
    if (mode != cursorMode_) {
        if (curs_set(mode) == ERR && mode == 2) curs_set(1);
        cursorMode_ = mode;
    }
    wmove(stdscr, shown_.cursorRow - 1, shown_.cursorColumn - 1);
    wrefresh(stdscr);
}

void TerminalFace::drawTooSmall() {
    std::string message = tooSmallMessage(COLS, LINES);
    werase(stdscr);
    int length = static_cast<int>(message.size());
    bool fits = length <= COLS;
    int row = fits ? LINES / 2 : 0;
    int column = fits ? (COLS - length) / 2 : 0;
    mvwaddstr(stdscr, row, column, message.c_str());
    curs_set(0);
    cursorMode_ = 0;
    wrefresh(stdscr);
}

void TerminalFace::redrawAll() {
    // What the terminal shows is unknown after a resize or a stop.
    clearok(curscr, TRUE);
    cursorMode_ = -1;
    if (tooSmall_) {
        drawTooSmall();
    } else {
        werase(stdscr);
        draw(nullptr);
    }
}

void TerminalFace::fitToTerminal() {
    // Keys typed while the terminal was too small are not the program's, even
    // when they are read only after it has grown.
    if (tooSmall_) flushinp();
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS))
        resize_term(size.ws_row, size.ws_col);
    tooSmall_ = LINES < ScreenBuffer::Rows || COLS < ScreenBuffer::Columns;
    redrawAll();
}

void TerminalFace::suspend() {
    session_.suspend();
    fitToTerminal();
}

void TerminalFace::serviceSignals() {
    TerminalSession::Events events = session_.takeEvents();
    if (events.suspend) suspend();
    // Stopped from outside, the shell may have changed the terminal's modes.
    if (events.continued) reset_prog_mode();
    if (events.resized || events.continued) fitToTerminal();
}

bool TerminalFace::waitForKey(int timeoutMs) {
    if (!pending_.empty()) return true;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        serviceSignals();
        if (takeInput()) return true;
        int left = -1;
        if (timeoutMs >= 0) {
            auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            left = std::max(0, timeoutMs - static_cast<int>(elapsed.count()));
            if (left == 0) return false;
        }
        waitForInput(left);
    }
}

// Reads what curses has until a key of the program turns up.
bool TerminalFace::takeInput() {
    for (;;) {
        wint_t value = 0;
        int kind = wget_wch(stdscr, &value);
        if (kind == ERR) return false;
        bool isKeyCode = kind == KEY_CODE_YES;
        if (isKeyCode && value == KEY_RESIZE) {
            fitToTerminal();
            continue;
        }
        if (!isKeyCode && value == SuspendByte) {
            suspend();
            continue;
        }
        Key key = !isKeyCode && value == EscByte ? escapeOrUnknownSequence()
                                                 : translateTerminalKey(isKeyCode, value);
        if (key.empty() || tooSmall_) continue;
        pending_ = key;
        return true;
    }
}

// curses hands back a lone Esc when what followed it matched no key it
// knows. Whatever came with it (an Alt combination, a sequence terminfo does
// not describe) is no key of the program and is read away; an Esc alone, or
// one followed by another Esc, is the Esc key.
Key TerminalFace::escapeOrUnknownSequence() {
    wint_t next = 0;
    int kind = wget_wch(stdscr, &next);
    if (kind == ERR) return keys::Esc;
    if (kind == OK && next == EscByte) {
        unget_wch(EscByte);
        return keys::Esc;
    }
    if (kind == OK && next == '[') {
        // Parameters and intermediates up to the final byte.
        for (int i = 0; i < LongestSequence; ++i) {
            if (wget_wch(stdscr, &next) != OK || next < 0x20 || next > 0x3F) break;
        }
    } else if (kind == OK && next == 'O') {
        wget_wch(stdscr, &next);
    }
    return {};
}

void TerminalFace::waitForInput(int timeoutMs) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {session_.wakeDescriptor(), POLLIN, 0}};
    if (poll(watched, 2, timeoutMs) <= 0) return;  // timed out, or a signal: both handled above
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalClosed{};
    if (watched[0].revents & POLLIN) {
        // A terminal that is readable with nothing to read has reached its end.
        int waiting = 0;
        if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) throw TerminalClosed{};
    }
}

Key TerminalFace::readKey() {
    return std::exchange(pending_, Key{});
}

void TerminalFace::discardTypeAhead() {
    pending_.clear();
    flushinp();
}
