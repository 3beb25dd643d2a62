// "Register": two pages about the program, paged with the arrow keys.
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "shell/ui/screen_primitives.h"

namespace {

// Row and column are absolute screen positions, not offsets within the box; the background colour
// is fixed in drawPage.
struct Line {
    int row;
    int col;
    int fg;
    std::string text;
};

struct Page {
    int boxHeight;
    std::vector<Line> lines;
    std::string marker;
    std::string arrows;
};

// Gives consecutive rows to the texts by counting the lines already added: with firstRow 8, seven
// texts take rows 8 to 14. An empty list gives no lines.
std::vector<Line> block(int firstRow, int col, int fg, const std::vector<std::string>& texts) {
    std::vector<Line> lines;
    lines.reserve(texts.size());
    for (const std::string& text : texts)
        lines.push_back({firstRow + static_cast<int>(lines.size()), col, fg, text});
    return lines;
}

// The three blocks take rows 4 to 6, 8 to 14 and 16 to 18, with one empty row between them. Their
// first rows are fixed numbers, so a line added to one block means moving the blocks after it.
Page firstPage() {
    std::vector<Line> lines =
        block(4, 6, 0,
              {"SUMWELL 3  -  Decimal Arithmetic Worksheets",
               "Practice pages for the classroom, ready to print", "Version 2.5"});
    std::vector<Line> about =
        block(8, 6, 1,
              {"SUMWELL 3 prints worksheets of decimal arithmetic: addition,",
               "subtraction, multiplication, division, and a variety mix of the",
               "first three. You choose the digits before and after the point, the",
               "range of the numbers, and how many problems go across and down.",
               "Each run prints up to five pages, each marked with a page code,",
               "and answer pages that carry the same codes for quick marking.",
               "Settings you like are saved as formats and can be printed again."});
    // Must come before the block is copied into `lines` below, since a later change would not
    // reach the copy.
    about.front().col = 7;
    // There is no author to write to: feedback goes to whoever looks after
    // the computer, and help is on the menu bar.
    std::vector<Line> feedback =
        block(16, 6, 0,
              {"Ideas for the program and problems you meet are welcome: note",
               "them down and pass them on to whoever looks after SUMWELL 3 on",
               "this computer. Help on the menu bar explains every screen."});
    lines.insert(lines.end(), about.begin(), about.end());
    lines.insert(lines.end(), feedback.begin(), feedback.end());
    // Both arrows are shown because both work here: down goes on to the second page and up leaves
    // the screen.
    return {16,
            lines,
            " 1 of 2 ",
            {' ', static_cast<char>(cp437::ArrowUp), static_cast<char>(cp437::ArrowDown), ' '}};
}

Page secondPage() {
    std::vector<Line> lines = block(4, 6, 0, {"Nothing to register"});
    std::vector<Line> text =
        block(6, 6, 1,
              {"This copy needs no registration and no key: every function works",
               "from the first start, and the program never asks for either.",
               "Everything you make is kept in the folder the program starts in:",
               "saved formats, page headings, the installed printer and your own",
               "printer codes. Files, Backup copies them to a drive, so you can",
               "keep a spare set or take them to another computer."});
    lines.insert(lines.end(), text.begin(), text.end());
    // Only the up arrow is shown, since moveOf answers None for Down and PgDn on this page.
    return {10, lines, " 2 of 2 ", {' ', static_cast<char>(cp437::ArrowUp), ' '}};
}

void drawPage(Console& console, const Page& page) {
    // The box is drawn before the lines, which are written on top of its area.
    ShadowBox(console, 3, 5, 70, page.boxHeight, 0, 3);
    escOnlyHelpLine(console);
    for (const Line& line : page.lines) {
        console.setColor(line.fg, 3);
        console.locate(line.row, line.col);
        console.printText(line.text);
    }
    console.setColor(4, 7);
    console.locate(19, 7);
    console.printText(page.marker);
    console.locate(19, 69);
    console.printText(page.arrows);
}

// Onwards and Back change the page, Right, Left and Leave end the screen, and None just waits for
// the next key.
enum class Move { None, Onwards, Back, Leave, Right, Left };

// The keys that mean the same on both pages are tested first; the rest depend on the page now
// shown.
Move moveOf(const Key& key, bool onFirstPage) {
    if (key == keys::Right) return Move::Right;
    if (key == keys::Left) return Move::Left;
    if (key == keys::Esc) return Move::Leave;
    if (onFirstPage) {
        // Up on the first page leaves as Esc does, but PgUp falls through to None, so paging back
        // repeatedly stops here instead of closing the screen.
        if (key == keys::Up) return Move::Leave;
        if (key == keys::Down || key == keys::PgDn) return Move::Onwards;
    } else if (key == keys::Up || key == keys::PgUp) {
        return Move::Back;
    }
    return Move::None;
}

}  // namespace

// Answers how the screen was left, which openTitle uses to move the bar to the neighbouring title
// or stay. Nothing is wiped here, because openTitle clears the area under the bar afterwards.
SidewaysExit showInformation(App& app) {
    Console& console = app.console;
    bool onFirstPage = true;
    drawPage(console, firstPage());
    // Flushed after each drawing, so that keys pressed before the page was visible do not turn it
    // or leave it.
    flushKeys(console);
    for (;;) {
        switch (moveOf(console.waitKey(), onFirstPage)) {
            case Move::Right:
                return SidewaysExit::Right;
            case Move::Left:
                return SidewaysExit::Left;
            case Move::Leave:
                return SidewaysExit::None;
            case Move::Onwards:
                // Changed together with the drawing: moveOf reads this flag, so a mismatch would
                // give the keys the meaning of the other page.
                onFirstPage = false;
                drawPage(console, secondPage());
                flushKeys(console);
                break;
            case Move::Back:
                onFirstPage = true;
                drawPage(console, firstPage());
                flushKeys(console);
                break;
            case Move::None:
                break;
        }
    }
}
