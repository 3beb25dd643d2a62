/*
 * Draws boxes, cleared areas and the bottom line of the text screen through a Console. putAt and
 * textAt write in whatever colour is current, so the functions using them call setColor first.
 * ShadowBox is the base of the three labelled boxes, which write their texts after it because it
 * blanks the interior. The row 25 functions fill 80 columns, so an earlier line is covered.
 */
#include "shell/ui/screen_primitives.h"

#include <stdexcept>
#include <string>

#include "shell/base/number_text.h"

namespace {

void putAt(Console& console, int row, int col, unsigned char byte, int count) {
    console.locate(row, col);
    console.printRepeated(byte, count);
}

void textAt(Console& console, int row, int col, std::string_view text) {
    console.locate(row, col);
    console.printText(text);
}

}  // namespace

void ShadowBox(Console& console, int row, int col, int width, int height, int fg, int bg) {
    // height is the distance from top line to bottom line, so the box has height + 1 rows. Row 19,
    // column 33, width 11 and height 3 give rows 19 to 22 and columns 33 to 43, with the shadow in
    // column 44 and row 23.
    int bottom = row + height;
    int right = col + width - 1;
    console.setColor(7, bg);
    for (int r = row; r <= bottom; ++r) putAt(console, r, col, ' ', width);
    console.setColor(fg, bg);
    for (int r = row + 1; r < bottom; ++r) {
        putAt(console, r, col, cp437::Vertical, 1);
        putAt(console, r, right, cp437::Vertical, 1);
    }
    console.setColor(0, 7);
    for (int r = row + 1; r <= bottom + 1; ++r) putAt(console, r, col + width, cp437::FullBlock, 1);
    console.setColor(fg, bg);
    // Runs over the right corner's column as well, which is why the corners are drawn last.
    putAt(console, row, col + 1, cp437::Horizontal, width - 1);
    putAt(console, bottom, col + 1, cp437::Horizontal, width - 1);
    console.setColor(0, 7);
    putAt(console, bottom + 1, col + 2, cp437::FullBlock, width - 1);
    console.setColor(fg, bg);
    putAt(console, bottom, col, cp437::BottomLeft, 1);
    putAt(console, row, col, cp437::TopLeft, 1);
    putAt(console, row, right, cp437::TopRight, 1);
    putAt(console, bottom, right, cp437::BottomRight, 1);
}

void clearArea(Console& console, int row, int col, int width, int height, int fg, int bg) {
    console.setColor(fg, bg);
    // Includes row + height but not a box's shadow; removing that too takes an area one row and
    // one column larger.
    for (int r = row; r <= row + height; ++r) putAt(console, r, col, ' ', width);
}

void flushKeys(Console& console) {
    console.flushKeys();
}

void AnswersBox(Console& console, int row, int col, int width, int height, int fg, int bg) {
    ShadowBox(console, row, col, width, height, fg, bg);
    console.setColor(1, 3);
    textAt(console, row + 1, col + 5, " ANSWERS ");
    console.setColor(0, 3);
    textAt(console, row + 2, col + 2, "<Enter> - output");
}

void DestinationBox(Console& console, int row, int col, int width, int height, int fg, int bg) {
    ShadowBox(console, row, col, width, height, fg, bg);
    // The three text rows need a height of at least 4, and the 16 characters from col + 2 a width
    // of at least 19, to stay inside the frame.
    console.setColor(1, bg);
    textAt(console, row + 1, col + 4, "DESTINATION");
    console.setColor(0, bg);
    textAt(console, row + 2, col + 2, "<P> - to printer");
    textAt(console, row + 3, col + 2, "<F> - to file");
}

void PagesBox(Console& console, int pages) {
    ShadowBox(console, 19, 33, 11, 3, 1, 3);
    console.setColor(0, 3);
    textAt(console, 20, 36, "Pages");
    console.setColor(1, 3);
    textAt(console, 21, 37, printedNumber(pages));
}

void keyHelpLine(Console& console, std::string_view text) {
    // Each line is put together by hand from its key descriptions and gaps;
    // one that is not the full width is a fault in the program, not in input.
    if (text.size() != KeyHelpWidth)
        throw std::logic_error("a key-help line of " + std::to_string(text.size()) +
                               " columns: \"" + std::string(text) + "\"");
    // The width check comes first, so a wrong line leaves row 25 untouched.
    console.locate(25, 1, false);
    console.setColor(7, 1);
    console.printText(text);
}

void escOnlyHelpLine(Console& console) {
    keyHelpLine(console, "   <Esc> - exit" + std::string(65, ' '));
}

void pleaseWait(Console& console) {
    console.locate(25, 1);
    console.setColor(1, 3);
    console.printText(std::string(34, ' ') + "PLEASE WAIT" + std::string(35, ' '));
}

void alertLine(Console& console, int left, std::string_view message) {
    console.locate(25, 1, false);
    console.setColor(7, 1);
    console.skip(left);
    console.setColor(7, 4);
    console.printText(message);
    console.setColor(7, 1);
    // Fills what remains of the row: left 30 and a message of 20 leave 30. Together left and the
    // message must not exceed the row.
    console.skip(ScreenBuffer::Columns - left - static_cast<int>(message.size()));
}

void centredAlertLine(Console& console, std::string_view message) {
    // An odd remainder goes to the right: 21 characters get 59 / 2 = 29 blanks before and 30
    // after.
    alertLine(console, (ScreenBuffer::Columns - static_cast<int>(message.size())) / 2, message);
}
