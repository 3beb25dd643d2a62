/*
 * Drives a Console through a test face and checks the screen cells, the cursor and the keys left
 * waiting. Rows and columns count from 1 on a screen of 25 rows by 80 columns. Keys are queued on
 * the face before the console call that reads them, so nothing here waits for real typing.
 */
#include "shell/ui/console.h"

#include <gtest/gtest.h>

#include "support/test_console_face.h"

namespace {

struct ConsoleTest : ::testing::Test {
    TestConsoleFace face;
    Console console{face};
    std::string text(int row, int column, int length) const {
        return console.screen().text(row, column, length);
    }
};

TEST_F(ConsoleTest, TextWrapsAtColumnEightyAndTheLastRowNeverScrolls) {
    console.locate(3, 79);
    console.printText("abc");
    EXPECT_EQ(text(3, 79, 2), "ab");
    EXPECT_EQ(text(4, 1, 1), "c");

    console.locate(25, 78);
    console.printText("xyz!");
    EXPECT_EQ(text(25, 78, 3), "xyz");
    EXPECT_EQ(text(24, 1, 1), " ");  // nothing moved up
    EXPECT_EQ(console.cursorRow(), 25);
}

TEST_F(ConsoleTest, PrintedNumbersTabsAndSkips) {
    console.locate(1, 1);
    console.printNumber(5);
    // A number that is not negative gets a blank where the sign would stand, and a blank follows
    // either number. The zero before the point is dropped, so " 5 " and "-.5 " put the bar in
    // column 8.
    console.printNumber(-0.5);
    console.printText("|");
    EXPECT_EQ(text(1, 1, 8), " 5 -.5 |");

    console.locate(2, 10);
    console.tab(20);
    console.printText("t");
    EXPECT_EQ(console.screen().at(2, 20).ch, 't');
    // The "t" left the cursor in column 21.
    console.tab(5);  // already past column 5: the line ends first
    console.printText("u");
    EXPECT_EQ(console.screen().at(3, 5).ch, 'u');
}

TEST_F(ConsoleTest, ColoursAndClearScreen) {
    console.setColor(1, 7);
    console.clearScreen();
    EXPECT_EQ(console.screen().at(25, 80), (Cell{' ', 1, 7}));
    EXPECT_EQ(console.cursorRow(), 1);
    console.setColor(7, 4);
    console.printText("R");
    EXPECT_EQ(console.screen().at(1, 1), (Cell{'R', 7, 4}));
}

TEST_F(ConsoleTest, InputLineEchoesEditsAndStaysOnItsRow) {
    // The prompt blank takes column 70, which leaves columns 71 to 79 for nine characters.
    // Backspace removes the x, 456789 fills the field, and abcdef is dropped.
    console.locate(23, 70);
    face.type("123x");
    face.press({keys::Backspace, keys::Up});  // the arrow is not text
    face.type("456789abcdef\r");
    std::string answer = console.inputLine(" ");
    // Typing stops when the cursor reaches column 80, so the answer never wraps.
    EXPECT_EQ(answer, "123456789");
    EXPECT_EQ(text(23, 70, 10), " 123456789");
    EXPECT_EQ(text(24, 1, 5), "     ");
}

TEST_F(ConsoleTest, SleepLeavesTheKeyThatEndedItPendingAndFlushDropsIt) {
    face.press("a");
    console.sleepFor(5000);
    EXPECT_EQ(console.pollKey(), "a");

    face.press("b");
    console.sleepFor(5000);
    console.flushKeys();
    face.press("c");
    EXPECT_EQ(console.waitKey(), "c");
}

}  // namespace
