/*
 * Checks the small sample problem drawn beside the decimal-place questions, column by column. Each
 * SamplePicture call clears the inside of the frame, draws the numbers of the given format as d
 * characters, and uses the stage to place a pointer at the number being asked about. Calls on one
 * console draw over each other, so the tests can follow a change of stage or of widths. The
 * numbers end up on rows 7 and 8, on rows 6 to 8 when there are three, and on row 8 alone for
 * division.
 */
#include "worksheet/sample_picture.h"

#include <gtest/gtest.h>

#include "shell/ui/screen_primitives.h"
#include "support/format_builder.h"
#include "support/test_app.h"

namespace {

// Braces give a string of two characters, character 17 and a dash. Parentheses would give 17
// dashes instead.
const std::string leftPointer{static_cast<char>(17), '-'};
const std::string downPointer(1, static_cast<char>(25));

TEST(SamplePicture, SubtractionLinesUpTheDecimalPoints) {
    TestApp t;
    SamplePicture(t.console, withWidths(Operation::Subtraction, 1, 2, 0, 0, 3, 4),
                  samplestage::Bottom);
    const ScreenBuffer& s = t.screen();
    // D 3, P 4, W 8: c = 59; the top number stands after c - 1 and its blanks.
    EXPECT_TRUE(textWithColours(s, 7, 58, "    d.dd", 1, 3));
    EXPECT_TRUE(textWithColours(s, 8, 58, "- ddd.dddd", 1, 3));
    EXPECT_EQ(t.text(7, 63, 1), ".");
    EXPECT_EQ(t.text(8, 63, 1), ".");
    // The rule is one column longer than the width of 8, running from 59 to 67, where the lower
    // number also ends.
    EXPECT_TRUE(textWithColours(s, 9, 59, std::string(9, '-'), 1, 3));
    EXPECT_EQ(t.text(9, 68, 1), " ");
    EXPECT_TRUE(textWithColours(s, 8, 69, leftPointer, 0, 3));
    EXPECT_EQ(t.text(7, 69, 2), "  ");
    EXPECT_EQ(s.at(4, 52).ch, ' ');  // stage 5 only clears the inside: no frame drawn here
}

TEST(SamplePicture, MultiplicationEndsBothNumbersInOneColumn) {
    TestApp t;
    SamplePicture(t.console, withWidths(Operation::Multiplication, 1, 2, 1, 0, 3, 4),
                  samplestage::Top);
    const ScreenBuffer& s = t.screen();
    // Both numbers end in column 67, so the points fall in different columns, 65 above and 63
    // below, unlike in addition and subtraction.
    EXPECT_TRUE(textWithColours(s, 7, 58, "      d.dd", 1, 3));
    EXPECT_TRUE(textWithColours(s, 8, 58, "x ddd.dddd", 1, 3));
    EXPECT_TRUE(textWithColours(s, 9, 59, std::string(9, '-'), 1, 3));  // T + 2
    EXPECT_TRUE(textWithColours(s, 7, 69, leftPointer, 0, 3));
    EXPECT_EQ(s.at(4, 52).ch, cp437::TopLeft);
    EXPECT_EQ(s.at(10, 74).ch, cp437::BottomRight);
    // The drawing uses other colours, so the console has to be back at 0 on 7 when the call
    // returns.
    EXPECT_EQ(t.console.foreground(), 0);
    EXPECT_EQ(t.console.background(), 7);
}

// The widest parts may come from different numbers: the 4 digits before the point are the middle
// number's and the 3 places after it the bottom number's, giving 4 + 1 + 3 = 8.
TEST(SamplePicture, ThreeNumberAdditionStacksOnRowsSixToNine) {
    TestApp t;
    SamplePicture(t.console, withWidths(Operation::Addition, 1, 1, 4, 2, 2, 3),
                  samplestage::TopOfThree);
    const ScreenBuffer& s = t.screen();
    // D 4, P 3, W 8: c = 59, points in column 64.
    EXPECT_TRUE(textWithColours(s, 6, 59, "    d.d", 1, 3));
    EXPECT_TRUE(textWithColours(s, 7, 59, " dddd.dd", 1, 3));
    EXPECT_TRUE(textWithColours(s, 8, 58, "+   dd.ddd", 1, 3));
    EXPECT_TRUE(textWithColours(s, 9, 59, std::string(9, '-'), 1, 3));
    EXPECT_TRUE(textWithColours(s, 6, 69, leftPointer, 0, 3));
}

TEST(SamplePicture, DivisionPointsDownAtDivisorThenDividend) {
    TestApp t;
    WorksheetFormat f = withWidths(Operation::Division, 2, 1, 0, 0, 3, 2);
    SamplePicture(t.console, f, samplestage::Divisor);
    const ScreenBuffer& s = t.screen();
    // L = 13, e = 57; the bar starts over the blank before the dividend.
    EXPECT_TRUE(textWithColours(s, 8, 57, "dd.d / ddd.dd", 1, 3));
    // The dividend fills columns 64 to 69. The bar has one column more on either side, 63 to 70.
    EXPECT_TRUE(textWithColours(s, 7, 63, std::string(8, '_'), 1, 3));
    EXPECT_EQ(t.text(7, 62, 1), " ");
    EXPECT_EQ(t.text(7, 71, 1), " ");
    EXPECT_TRUE(textWithColours(s, 6, 59, downPointer, 0, 3));

    SamplePicture(t.console, f, samplestage::Dividend);
    EXPECT_TRUE(textWithColours(s, 6, 68, downPointer, 0, 3));
    EXPECT_TRUE(textWithColours(s, 6, 59, " ", 1, 3));  // the divisor's pointer is cleared

    // With no number being asked about, row 6 is blank across all 21 inside columns while the
    // problem itself stays.
    SamplePicture(t.console, f, samplestage::None);
    EXPECT_TRUE(textWithColours(s, 6, 53, std::string(21, ' '), 1, 3));
    EXPECT_TRUE(textWithColours(s, 8, 57, "dd.d / ddd.dd", 1, 3));
}

// The first picture has three numbers of 4.4 digits and the second two of 1.1, so both a row and
// many columns fall free.
TEST(SamplePicture, NarrowerPictureLeavesNothingOfTheWiderOne) {
    TestApp t;
    SamplePicture(t.console, withWidths(Operation::Addition, 4, 4, 4, 4, 4, 4),
                  samplestage::TopOfThree);
    SamplePicture(t.console, withWidths(Operation::Addition, 1, 1, 0, 0, 1, 1),
                  samplestage::Bottom);
    for (int row = 5; row <= 9; ++row) {
        std::string inside = t.text(row, 53, 21);
        EXPECT_EQ(inside.find("dddd"), std::string::npos) << row << ": " << inside;
    }
    // Row 6 held the top number of three and has no use in a two-number picture.
    EXPECT_EQ(t.text(6, 53, 21), std::string(21, ' '));
    EXPECT_EQ(t.text(8, 60, 5), "+ d.d");
}

}  // namespace
