#include "shell/platform/terminal_painter.h"

#include <string_view>
#include <utility>

#include "shell/platform/terminal_cells.h"

namespace {

constexpr int Rows = ScreenBuffer::Rows;
constexpr int Columns = ScreenBuffer::Columns;

// The parameters of an SGR sequence ("\033[31m" gives "31"); empty for
// anything else.
std::string_view renditionParameters(std::string_view sequence) {
    if (sequence.size() < 4 || sequence.substr(0, 2) != "\033[" || sequence.back() != 'm')
        return {};
    std::string_view parameters = sequence.substr(2, sequence.size() - 3);
    if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) return {};
    return parameters;
}

// Two colour strings as one: where both are SGR sequences, one sequence with
// both parameters ("\033[31;46m"), as ECMA-48 allows.
std::string combinedRendition(const std::string& first, const std::string& second) {
    std::string_view a = renditionParameters(first);
    std::string_view b = renditionParameters(second);
    if (a.empty() || b.empty()) return first + second;
    return "\033[" + std::string(a) + ";" + std::string(b) + "m";
}

// An empty move is one the terminal cannot make, so it never wins.
void keepShorter(std::string& best, std::string candidate) {
    if (!candidate.empty() && (best.empty() || candidate.size() < best.size()))
        best = std::move(candidate);
}

// 0 hidden, 1 normal, 2 block.
int cursorModeOf(const ScreenBuffer& screen) {
    if (!screen.cursorVisible) return 0;
    return screen.cursorShape == CursorShape::Block ? 2 : 1;
}

}  // namespace

TerminalPainter::ParameterStrings::ParameterStrings(std::string capability, int count)
    : capability_(std::move(capability)), made_(static_cast<std::size_t>(count)) {}

const std::string& TerminalPainter::ParameterStrings::operator()(int parameter) {
    std::string& made = made_[static_cast<std::size_t>(parameter)];
    // A string that comes out empty is made again each time, to the same
    // nothing: the capability is missing (no work) or makes nothing here.
    if (made.empty()) made = withParameters(capability_, parameter);
    return made;
}

TerminalPainter::TerminalPainter(TerminalCapabilities capabilities,
                                 std::array<TerminalGlyph, 256> glyphs)
    : caps_(std::move(capabilities)),
      glyphs_(std::move(glyphs)),
      colours_(caps_.hasColours()),
      shortestAddress_(withParameters(caps_.cursorAddress, 0, 0).size()),
      columnAddress_(caps_.columnAddress, Columns),
      cursorRight_(caps_.cursorRight, Columns + 1),
      cursorLeft_(caps_.cursorLeft, Columns + 1),
      eraseCharacters_(caps_.eraseCharacters, Columns + 1),
      setForeground_(caps_.setForeground, 8),
      setBackground_(caps_.setBackground, 8) {}

void TerminalPainter::forget() {
    pen_ = Pen{};
    cursorRow_ = cursorColumn_ = 0;
    cursorMode_ = -1;
}

TerminalPainter::Look TerminalPainter::lookOf(Cell cell) const {
    const TerminalGlyph& glyph = glyphs_[cell.ch];
    Look look;
    look.glyph = &glyph;
    look.blank = glyph.solid || glyph.bytes == " ";
    int bg = glyph.solid ? cell.fg : cell.bg;
    if (colours_) {
        // A blank's foreground cannot be seen, but terminals keep it with the
        // cell (and show it to whoever reads the screen back), so it is sent
        // like any other.
        look.bg = cursesColour(bg);
        look.fg = cursesColour(glyph.solid ? bg : cell.fg);
    } else {
        // Without colours: light backgrounds reversed, white text on them
        // (key help, highlights) bold as well.
        look.reverse = bg != 0;
        look.bold = !look.blank && cell.fg == 7 && bg != 0 && bg != 7;
    }
    return look;
}

bool TerminalPainter::penFits(const Look& look) const {
    if (!pen_.known || pen_.reverse != look.reverse) return false;
    if (!look.blank && (pen_.bold != look.bold || pen_.alternate != look.glyph->alternate))
        return false;
    return (look.fg < 0 || look.fg == pen_.fg) && (look.bg < 0 || look.bg == pen_.bg);
}

void TerminalPainter::resetPen(std::string& out) {
    out += caps_.attributesOff;
    // sgr0 also ends colours and the alternate character set.
    pen_ = Pen{true, -1, -1, false, false, false};
}

void TerminalPainter::setPen(const Look& look, std::string& out) {
    bool dropsAttribute =
        (pen_.reverse && !look.reverse) || (pen_.bold && !look.bold && !look.blank);
    if (!pen_.known || dropsAttribute) resetPen(out);
    if (look.reverse && !pen_.reverse) {
        out += caps_.reverse;
        pen_.reverse = true;
    }
    if (look.bold && !pen_.bold) {
        out += caps_.bold;
        pen_.bold = true;
    }
    std::string foreground, background;
    if (look.fg >= 0 && look.fg != pen_.fg) {
        foreground = setForeground_(look.fg);
        pen_.fg = look.fg;
    }
    if (look.bg >= 0 && look.bg != pen_.bg) {
        background = setBackground_(look.bg);
        pen_.bg = look.bg;
    }
    out += combinedRendition(foreground, background);
    // A blank is the same in either character set.
    if (!look.blank && look.glyph->alternate != pen_.alternate) {
        out += look.glyph->alternate ? caps_.alternateOn : caps_.alternateOff;
        pen_.alternate = look.glyph->alternate;
    }
}

bool TerminalPainter::rewriteGap(int row, int to, const ScreenBuffer& next,
                                 std::string& bytes) const {
    for (int column = cursorColumn_; column < to; ++column) {
        Look look = lookOf(next.at(row, column));
        if (!penFits(look)) return false;
        bytes += look.glyph->bytes;
    }
    return true;
}

std::string TerminalPainter::columnMove(int from, int to) {
    if (from == to) return {};
    std::string best = columnAddress_(to - 1);
    if (to > from) keepShorter(best, cursorRight_(to - from));
    if (to < from) keepShorter(best, cursorLeft_(from - to));
    if (!caps_.carriageReturn.empty()) {
        std::string fromStart = caps_.carriageReturn;
        if (to > 1) fromStart += cursorRight_(to - 1);
        if (to == 1 || fromStart.size() > caps_.carriageReturn.size()) keepShorter(best, fromStart);
    }
    return best;
}

void TerminalPainter::moveTo(int row, int column, const ScreenBuffer& next, std::string& out) {
    if (cursorRow_ == row && cursorColumn_ == column) return;
    std::string best;
    if (cursorRow_ == row) {
        keepShorter(best, columnMove(cursorColumn_, column));
        std::string gap;
        if (column > cursorColumn_ && rewriteGap(row, column, next, gap))
            keepShorter(best, std::move(gap));
    } else if (cursorRow_ > 0 && cursorRow_ + 1 == row && !caps_.cursorDown.empty()) {
        // One row down never scrolls: the row below is on the screen.
        std::string across = columnMove(cursorColumn_, column);
        if (cursorColumn_ == column || !across.empty())
            keepShorter(best, caps_.cursorDown + across);
    }
    // The cursor address is worked out only when it may be the shorter.
    if (best.empty() || best.size() > shortestAddress_)
        keepShorter(best, withParameters(caps_.cursorAddress, row - 1, column - 1));
    out += best;
    cursorRow_ = row;
    cursorColumn_ = column;
}

int TerminalPainter::blankRun(const ScreenBuffer& next, int row, int column) const {
    Look first = lookOf(next.at(row, column));
    // Erasing fills with the background colour but not with reverse video
    // (xterm and tmux erase reversed cells to plain ones).
    if (!first.blank || first.reverse) return 0;
    int end = column + 1;
    while (end <= Columns) {
        Look look = lookOf(next.at(row, end));
        if (!look.blank || look.bg != first.bg || look.reverse != first.reverse) break;
        ++end;
    }
    return end - column;
}

void TerminalPainter::paintRow(const ScreenBuffer* shown, const ScreenBuffer& next, int row,
                               std::string& out) {
    for (int column = 1; column <= Columns;) {
        Cell cell = next.at(row, column);
        if (shown != nullptr && shown->at(row, column) == cell) {
            ++column;
            continue;
        }
        Look look = lookOf(cell);
        // Erasing fills with the background colour only where the terminal says so.
        if (int run = caps_.backColourErase ? blankRun(next, row, column) : 0; run > 0) {
            bool toEnd = column + run > Columns;
            std::string erase = eraseCharacters_(run);
            if (toEnd && !caps_.clearToEndOfLine.empty()) erase = caps_.clearToEndOfLine;
            // Short of the row's end, the cursor then needs a move of its own.
            std::size_t cost = erase.size() + (toEnd ? 0 : 4);
            if (!erase.empty() && cost < static_cast<std::size_t>(run)) {
                moveTo(row, column, next, out);
                setPen(look, out);
                out += erase;
                column += run;
                continue;
            }
        }
        // The bottom right cell cannot be written where that scrolls the screen.
        if (caps_.wrapsAtOnce && row == Rows && column == Columns) break;
        moveTo(row, column, next, out);
        setPen(look, out);
        out += look.glyph->bytes;
        ++column;
        // After the last column the cursor waits to wrap: where it stands is
        // up to the terminal.
        cursorColumn_ = column > Columns ? 0 : column;
        if (cursorColumn_ == 0) cursorRow_ = 0;
    }
}

void TerminalPainter::paintCursor(const ScreenBuffer& next, std::string& out) {
    int mode = cursorModeOf(next);
    if (mode == 0) return;
    moveTo(next.cursorRow, next.cursorColumn, next, out);
    if (mode == cursorMode_) return;
    // cnorm undoes a hidden cursor everywhere; cvvis only makes a shown one
    // stand out (on screen and tmux it does not show a hidden one).
    out += caps_.cursorNormal;
    if (mode == 2) out += caps_.cursorVeryVisible;
    cursorMode_ = mode;
}

void TerminalPainter::paint(const ScreenBuffer* shown, const ScreenBuffer& next, std::string& out) {
    if (cursorModeOf(next) == 0 && cursorMode_ != 0) {
        out += caps_.cursorHidden;
        cursorMode_ = 0;
    }
    if (shown == nullptr) {
        resetPen(out);
        out += caps_.clearScreen;
        cursorRow_ = cursorColumn_ = 1;
    }
    for (int row = 1; row <= Rows; ++row)
        if (shown == nullptr || !shown->sameRow(next, row)) paintRow(shown, next, row, out);
    paintCursor(next, out);
}

void TerminalPainter::paintMessage(int row, int column, const std::string& text, std::string& out) {
    resetPen(out);
    out += caps_.clearScreen;
    out += withParameters(caps_.cursorAddress, row - 1, column - 1);
    out += text;
    out += caps_.cursorHidden;
    cursorRow_ = cursorColumn_ = 0;
    cursorMode_ = 0;
}
