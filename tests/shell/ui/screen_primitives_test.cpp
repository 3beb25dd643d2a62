/*
 * Draws boxes, cleared areas and help lines on a test console, then compares the cells of its
 * screen with the text and colours each call should leave. Each test makes its own TestApp. Where
 * stray drawing matters, the screen is first covered with x, so that a cell written by mistake
 * shows up.
 */
#include "shell/ui/screen_primitives.h"

#include "support/test_app.h"

namespace {

std::string repeated(unsigned char byte, int count) {
    return std::string(static_cast<std::size_t>(count), static_cast<char>(byte));
}

// Leaves 2 on 5 as the console's current colours, so a later check can tell the colours a call
// sets from these.
void fillScreen(Console& console, char byte) {
    console.setColor(2, 5);
    for (int row = 1; row <= 25; ++row) {
        console.locate(row, 1);
        console.printRepeated(static_cast<unsigned char>(byte), 80);
    }
}

TEST(ShadowBox, FramesFillsAndShadowsExactlyItsCells) {
    TestApp t;
    fillScreen(t.console, 'x');
    // Width 17 from column 26 ends the frame at column 42 (26 + 17 - 1). Height 6 from row 4 ends
    // it at row 10 (4 + 6), since the height counts the rows below the top edge.
    ShadowBox(t.console, 4, 26, 17, 6, 1, 3);
    const ScreenBuffer& s = t.screen();

    std::string top =
        char(cp437::TopLeft) + repeated(cp437::Horizontal, 15) + char(cp437::TopRight);
    std::string bottom =
        char(cp437::BottomLeft) + repeated(cp437::Horizontal, 15) + char(cp437::BottomRight);
    EXPECT_TRUE(textWithColours(s, 4, 26, top, 1, 3));
    EXPECT_TRUE(textWithColours(s, 10, 26, bottom, 1, 3));
    for (int row = 5; row <= 9; ++row) {
        EXPECT_TRUE(textWithColours(s, row, 26, repeated(cp437::Vertical, 1), 1, 3));
        // The inside shares the frame's background 3 but has foreground 7, not the frame's 1.
        EXPECT_TRUE(textWithColours(s, row, 27, std::string(15, ' '), 7, 3)) << row;
        EXPECT_TRUE(textWithColours(s, row, 42, repeated(cp437::Vertical, 1), 1, 3));
    }
    // The shadow's upright part is one column right of the frame and starts one row below its top.
    for (int row = 5; row <= 11; ++row)
        EXPECT_TRUE(textWithColours(s, row, 43, repeated(cp437::FullBlock, 1), 0, 7)) << row;
    // The lower part starts two columns in from the frame's left edge: 16 cells, columns 28 to 43,
    // so it meets the upright part in the corner.
    EXPECT_TRUE(textWithColours(s, 11, 28, repeated(cp437::FullBlock, 16), 0, 7));

    // Nothing outside the box and its shadow is touched.
    EXPECT_EQ(t.text(4, 43, 1), "x");
    EXPECT_EQ(t.text(11, 26, 2), "xx");
    EXPECT_EQ(t.text(12, 26, 18), std::string(18, 'x'));
    EXPECT_EQ(t.text(5, 25, 1), "x");
    EXPECT_EQ(t.text(5, 44, 1), "x");
    // The frame's colours must be current after the call, not the shadow's 0 on 7.
    EXPECT_EQ(t.console.foreground(), 1);
    EXPECT_EQ(t.console.background(), 3);
}

TEST(ShadowBox, HeightOneHasCornersButNoSides) {
    TestApp t;
    // The bottom edge falls on row 11 (10 + 1), directly under the top, which leaves no row for
    // sides.
    ShadowBox(t.console, 10, 5, 6, 1, 1, 3);
    EXPECT_EQ(t.text(10, 5, 6),
              char(cp437::TopLeft) + repeated(cp437::Horizontal, 4) + char(cp437::TopRight));
    EXPECT_EQ(t.text(11, 5, 6),
              char(cp437::BottomLeft) + repeated(cp437::Horizontal, 4) + char(cp437::BottomRight));
    EXPECT_EQ(t.text(12, 7, 5), repeated(cp437::FullBlock, 5));
    EXPECT_EQ(t.text(11, 11, 1), repeated(cp437::FullBlock, 1));
}

TEST(ClearArea, BlanksHeightPlusOneRowsInItsColours) {
    TestApp t;
    fillScreen(t.console, 'x');
    // Height 0 still clears row 7, and height 3 from row 22 clears four rows, down to 25.
    clearArea(t.console, 7, 3, 10, 0, 0, 7);
    EXPECT_TRUE(textWithColours(t.screen(), 7, 3, std::string(10, ' '), 0, 7));
    EXPECT_EQ(t.text(6, 3, 10), std::string(10, 'x'));
    EXPECT_EQ(t.text(8, 3, 10), std::string(10, 'x'));
    EXPECT_EQ(t.text(7, 2, 1) + t.text(7, 13, 1), "xx");

    clearArea(t.console, 22, 1, 80, 3, 1, 7);
    for (int row = 22; row <= 25; ++row)
        EXPECT_TRUE(textWithColours(t.screen(), row, 1, std::string(80, ' '), 1, 7)) << row;
    EXPECT_EQ(t.text(21, 1, 1), "x");
}

TEST(FlushKeys, ReturnsAtOnceWhenNothingIsPending) {
    TestApp t;  // an empty script throws as soon as anything waits for a key
    EXPECT_NO_THROW(flushKeys(t.console));
}

TEST(LabelledBoxes, TextsStandWhereAndHowTheyShould) {
    TestApp t;
    AnswersBox(t.console, 18, 6, 20, 4, 1, 1);
    EXPECT_TRUE(textWithColours(t.screen(), 19, 11, " ANSWERS ", 1, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 20, 8, "<Enter> - output", 0, 3));
    EXPECT_EQ(t.cell(18, 6).ch, cp437::TopLeft);

    DestinationBox(t.console, 18, 52, 20, 4, 1, 3);
    EXPECT_TRUE(textWithColours(t.screen(), 19, 56, "DESTINATION", 1, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 20, 54, "<P> - to printer", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 21, 54, "<F> - to file", 0, 3));
    EXPECT_EQ(t.cell(22, 71).ch, cp437::BottomRight);

    PagesBox(t.console, 3);
    EXPECT_EQ(t.cell(19, 33).ch, cp437::TopLeft);
    EXPECT_EQ(t.cell(22, 43).ch, cp437::BottomRight);
    EXPECT_TRUE(textWithColours(t.screen(), 20, 36, "Pages", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 21, 37, " 3 ", 1, 3));
}

TEST(HelpLines, FillRow25InTheirColours) {
    TestApp t;
    // The cursor is turned on first, or the check below could pass without the help line hiding
    // it.
    t.console.showCursor(true);
    escOnlyHelpLine(t.console);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, "   <Esc> - exit" + std::string(65, ' '), 7, 1));
    EXPECT_FALSE(t.screen().cursorVisible);

    pleaseWait(t.console);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1,
                                std::string(34, ' ') + "PLEASE WAIT" + std::string(35, ' '), 1, 3));
}

}  // namespace

TEST(KeyHelpLine, OnlyAFullWidthLineIsDrawn) {
    TestApp t;
    const std::string line = "   <Esc> - exit" + std::string(65, ' ');
    keyHelpLine(t.console, line);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, line, 7, 1));
    for (std::size_t width : {std::size_t{0}, std::size_t{79}, std::size_t{81}})
        EXPECT_THROW(keyHelpLine(t.console, std::string(width, '-')), std::logic_error) << width;
    // The good line was drawn before the loop, so a dash from any refused call would show here.
    EXPECT_EQ(t.row(25), line) << "a refused line draws nothing";
}
