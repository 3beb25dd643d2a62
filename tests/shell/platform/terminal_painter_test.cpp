/*
 * Checks the bytes TerminalPainter sends to turn one ScreenBuffer into the next. Each test builds
 * a painter over made-up capabilities, paints a first screen against nullptr, then changes a copy
 * of it and paints the difference. The painter carries cursor position and colours from one paint
 * to the next, so the first argument of a paint has to be the screen painted last.
 */
#include "shell/platform/terminal_painter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Moves and colours are real terminfo strings, where %i turns zero-based positions into one-based
// ones; switches are readable markers such as <civis>.
TerminalCapabilities fakeTerminal() {
    TerminalCapabilities caps;
    caps.cursorAddress = "\033[%i%p1%d;%p2%dH";
    caps.columnAddress = "\033[%i%p1%dG";
    caps.cursorRight = "\033[%p1%dC";
    caps.cursorLeft = "\033[%p1%dD";
    caps.cursorDown = "\n";
    caps.carriageReturn = "\r";
    caps.setForeground = "\033[3%p1%dm";
    caps.setBackground = "\033[4%p1%dm";
    caps.attributesOff = "<sgr0>";
    caps.clearScreen = "<clear>";
    caps.cursorHidden = "<civis>";
    caps.cursorNormal = "<cnorm>";
    caps.cursorVeryVisible = "<cvvis>";
    caps.colours = 8;
    return caps;
}

// Printable ASCII, 32 to 126, is sent as itself. 219, the full block of the PC character set, is
// only marked solid and gets no bytes here.
TerminalPainter painterFor(const TerminalCapabilities& caps) {
    std::array<TerminalGlyph, 256> glyphs;
    for (std::size_t byte = 32; byte < 127; ++byte) glyphs[byte].bytes = std::string(1, char(byte));
    glyphs[219].solid = true;
    return TerminalPainter(caps, glyphs);
}

void write(ScreenBuffer& screen, int row, int column, const std::string& text, int fg, int bg) {
    for (char ch : text)
        screen.set(row, column++,
                   Cell{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(fg),
                        static_cast<std::uint8_t>(bg)});
}

// Every cell the same.
ScreenBuffer filled(char ch, int fg, int bg) {
    ScreenBuffer screen;
    for (int row = 1; row <= ScreenBuffer::Rows; ++row)
        write(screen, row, 1, std::string(ScreenBuffer::Columns, ch), fg, bg);
    return screen;
}

// Worksheets ends at column 17 and Files starts at 25, so \033[7C skips the seven blanks in four
// bytes. PC colours swap red and blue against the terminal's: background 3 goes out as 46, and 4
// as 41.
TEST(TerminalPainter, AChangeSendsOnlyItsCellsMovesAndColours) {
    TerminalPainter painter = painterFor(fakeTerminal());
    ScreenBuffer before;
    write(before, 2, 1, "       Worksheets       Files", 0, 3);
    write(before, 2, 8, "Worksheets", 7, 4);
    std::string out;
    painter.paint(nullptr, before, out);

    ScreenBuffer after = before;
    write(after, 2, 8, "Worksheets", 0, 3);
    write(after, 2, 25, "Files", 7, 4);
    out.clear();
    painter.paint(&before, after, out);
    // No attribute reset, no cursor move at the end while the cursor is hidden;
    // the unchanged blanks between the titles are stepped over, and both
    // colours go in one sequence.
    EXPECT_EQ(out, "\033[2;8H\033[30;46mWorksheets\033[7C\033[37;41mFiles");

    out.clear();
    painter.paint(&after, after, out);
    EXPECT_EQ(out, "");
}

// The cursor is placed before it is shown. Going back from block to underline takes cnorm alone,
// without a move, because the position is unchanged.
TEST(TerminalPainter, AShownCursorIsSwitchedOnWithCnormAndABlockWithCvvisAfterIt) {
    TerminalPainter painter = painterFor(fakeTerminal());
    ScreenBuffer hidden;
    std::string out;
    painter.paint(nullptr, hidden, out);
    EXPECT_EQ(out.find("<civis>"), 0u);

    ScreenBuffer field = hidden;
    field.cursorVisible = true;
    field.cursorShape = CursorShape::Block;
    field.cursorRow = 10;
    field.cursorColumn = 20;
    out.clear();
    painter.paint(&hidden, field, out);
    EXPECT_EQ(out, "\033[10;20H<cnorm><cvvis>");

    ScreenBuffer underline = field;
    underline.cursorShape = CursorShape::Underline;
    out.clear();
    painter.paint(&field, underline, out);
    EXPECT_EQ(out, "<cnorm>");
}

// A solid cell goes out as a space whose background is the cell's foreground, here 0, hence 40. No
// foreground is sent, since a space would not show it.
TEST(TerminalPainter, AShadowIsACellOfTheShadowColour) {
    TerminalPainter painter = painterFor(fakeTerminal());
    ScreenBuffer before = filled(' ', 0, 7);
    std::string out;
    painter.paint(nullptr, before, out);
    ScreenBuffer after = before;
    after.set(5, 10, Cell{219, 0, 7});
    out.clear();
    painter.paint(&before, after, out);
    EXPECT_EQ(out, "\033[5;10H\033[40m ");
}

// Line feed keeps the column, so it is enough for column 12. Column 8 costs five bytes with
// \033[8G after the line feed, against six for \033[4;8H.
TEST(TerminalPainter, ARowBelowIsReachedWithTheShortestMove) {
    TerminalPainter painter = painterFor(fakeTerminal());
    ScreenBuffer before;
    std::string out;
    painter.paint(nullptr, before, out);
    struct Case {
        int column;
        const char* move;
    };
    // From the end of "ab" at row 3, column 10 (the cursor then stands at 12).
    for (const Case& c : {Case{12, "\n"}, Case{8, "\n\033[8G"}, Case{1, "\n\r"}}) {
        ScreenBuffer first = before;
        write(first, 3, 10, "ab", 7, 0);
        out.clear();
        painter.paint(&before, first, out);
        ScreenBuffer second = first;
        write(second, 4, c.column, "c", 7, 0);
        out.clear();
        painter.paint(&first, second, out);
        EXPECT_EQ(out, std::string(c.move) + "c") << "to column " << c.column;
        // Takes the terminal back to the screen the next case starts from; that case clears out
        // before comparing.
        painter.paint(&second, before, out);
    }
}

// Joining both colours into one sequence needs two SGR strings. Here the foreground is not one, so
// each is sent whole: PC red 4 as 1, PC cyan 3 as 46.
TEST(TerminalPainter, ColoursThatAreNoSgrSequencesStayApart) {
    TerminalCapabilities caps = fakeTerminal();
    caps.setForeground = "<fg%p1%d>";
    TerminalPainter painter = painterFor(caps);
    ScreenBuffer blank;
    std::string out;
    painter.paint(nullptr, blank, out);
    ScreenBuffer red = blank;
    write(red, 1, 1, "x", 4, 3);
    out.clear();
    painter.paint(&blank, red, out);
    EXPECT_EQ(out, "\033[1;1H<fg1>\033[46mx");
}

// xterm and tmux erase a cell to its background colour but never to
// reverse video, so without colours a reversed blank is written, not erased.
TEST(TerminalPainter, WithoutColoursOnlyPlainBlanksAreErased) {
    TerminalCapabilities caps = fakeTerminal();
    caps.colours = 0;
    caps.backColourErase = true;
    caps.reverse = "<rev>";
    caps.eraseCharacters = "<ech%p1%d>";
    caps.clearToEndOfLine = "<el>";
    TerminalPainter painter = painterFor(caps);
    ScreenBuffer letters = filled('x', 7, 0);
    std::string out;
    painter.paint(nullptr, letters, out);
    ScreenBuffer blanks = letters;
    // Columns 1 to 40 become reversed blanks, 41 to 80 plain ones. <sgr0> has to end the reverse
    // before the second run, which reaches the line's end and so takes a single <el>.
    write(blanks, 3, 1, std::string(40, ' '), 0, 7);
    write(blanks, 3, 41, std::string(40, ' '), 7, 0);
    out.clear();
    painter.paint(&letters, blanks, out);
    EXPECT_EQ(out, "\033[3;1H<rev>" + std::string(40, ' ') + "<sgr0><el>");
}

}  // namespace
