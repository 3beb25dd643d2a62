/*
 * Tests the table behind the range editor without a screen: its starting texts, cursor moves,
 * validity checks and the transfer of accepted ranges into a format. A table is built from the
 * digit counts of a format, digits are typed at the cursor, and applyRanges then writes the
 * numeric ranges and the digit counts derived from them back into the format. Rows, positions and
 * indexes count from 1, while rows() is an ordinary vector counted from 0.
 */
#include "worksheet/range_table.h"

#include <gtest/gtest.h>

#include "support/format_builder.h"

namespace {

// Moves the cursor to the first digit of the min or max and overtypes from there. It relies on
// moves wrapping round, so the row must exist or the loop does not end. typeDigit leaves the
// cursor in place, hence the moveRight after each digit.
void typeAt(RangeTable& t, int row, bool min, const std::string& digits) {
    while (t.cursorRow() != row) t.moveDown();
    while (t.onMin() != min || t.cursorIndex() != 1) t.moveRight();
    for (char d : digits) {
        t.typeDigit(d);
        t.moveRight();
    }
}

TEST(RangeTable, InitialTextsByDigitCount) {
    RangeTable division(withDigits(Operation::Division, 1, 0, 3));
    EXPECT_EQ(division.rows()[0].label, " Divisor");
    // Division minimums start at 1, padded with zeros to the width, because zero is refused there.
    // Addition starts at all zeros.
    EXPECT_EQ(division.rows()[0].minText, "1");
    EXPECT_EQ(division.rows()[1].minText, "001");
    EXPECT_EQ(division.rows()[1].maxText, "999");

    RangeTable addition(withDigits(Operation::Addition, 2, 3, 4));
    ASSERT_EQ(addition.rows().size(), 3u);
    EXPECT_EQ(addition.rows()[1].label, " Middle");
    EXPECT_EQ(addition.rows()[2].minText, "0000");

    RangeTable twoNumbers(withDigits(Operation::Addition, 2, 0, 2));
    EXPECT_EQ(twoNumbers.rows().size(), 2u);
    EXPECT_EQ(twoNumbers.rows()[1].label, " Bottom");
}

// In a row such as 00 - 99 the min has positions 1 and 2, the separator 3 to 5 and the max 6 and
// 7. Moves skip the separator, and cursorIndex counts within the min or max alone.
TEST(RangeTable, HorizontalMovesWrapWithinTheRow) {
    RangeTable t(withDigits(Operation::Subtraction, 2, 0, 2));
    t.moveLeft();  // from the first min digit to the last max digit
    EXPECT_EQ(t.cursorPosition(), 7);
    EXPECT_EQ(t.cursorIndex(), 2);
    EXPECT_FALSE(t.onMin());
    t.moveRight();  // and back round
    EXPECT_EQ(t.cursorPosition(), 1);
    t.moveRight();
    t.moveRight();  // past the last min digit onto the first max digit
    EXPECT_EQ(t.cursorPosition(), 6);
    EXPECT_EQ(t.cursorIndex(), 1);
    t.moveLeft();
    EXPECT_EQ(t.cursorPosition(), 2);
    EXPECT_TRUE(t.onMin());
}

TEST(RangeTable, VerticalMovesKeepTheColumnOnlyWhenWidthsAgree) {
    RangeTable same(withDigits(Operation::Subtraction, 3, 0, 3));
    same.moveRight();
    same.moveDown();
    EXPECT_EQ(same.cursorRow(), 2);
    EXPECT_EQ(same.cursorPosition(), 2);
    same.moveDown();
    EXPECT_EQ(same.cursorRow(), 1);

    RangeTable mixed(withDigits(Operation::Addition, 3, 3, 2));
    // Goes through positions 2, 3, 7 and 8 to 9, the last digit of the top max.
    for (int i = 0; i < 5; ++i) mixed.moveRight();  // onto the top max
    mixed.moveDown();
    EXPECT_EQ(mixed.cursorRow(), 2);
    // The top and middle rows are equally wide, yet the cursor goes to position 1: the narrower
    // bottom row is enough to give up the column for the whole table.
    EXPECT_EQ(mixed.cursorPosition(), 1);
    mixed.moveUp();
    mixed.moveUp();
    EXPECT_EQ(mixed.cursorRow(), 3);
}

TEST(RangeTable, ChecksThatRefuseEnter) {
    RangeTable t(withDigits(Operation::Addition, 2, 0, 2));
    typeAt(t, 2, true, "70");
    typeAt(t, 2, false, "30");
    EXPECT_EQ(t.validRows(), 1);

    RangeTable division(withDigits(Operation::Division, 1, 0, 1));
    division.typeDigit('0');
    // The dividend's minimum is still 1, so a plain count of good rows would give 1. The result 0
    // shows that counting stops at the first bad row.
    EXPECT_EQ(division.nonZeroRows(), 0);

    RangeTable subtraction(withDigits(Operation::Subtraction, 1, 0, 1));
    EXPECT_FALSE(subtraction.subtractionClash());
    typeAt(subtraction, 2, true, "9");
    EXPECT_TRUE(subtraction.subtractionClash());
}

// Subtraction narrows both ranges to what they can share: the top min rises from 10 to the bottom
// min of 20, and the bottom max falls from 90 to the top max of 50. For the others, digit counts
// follow the max, so 0099 gives 2 digits and 05 gives 1.
TEST(RangeTable, AcceptedRangesAdjustSubtractionAndDeriveDigits) {
    WorksheetFormat f = withDigits(Operation::Subtraction, 2, 0, 2);
    RangeTable t(f);
    typeAt(t, 1, true, "10");
    typeAt(t, 1, false, "50");
    typeAt(t, 2, true, "20");
    typeAt(t, 2, false, "90");
    applyRanges(t, f, 0);
    EXPECT_EQ(f.rangeMin[1], 20);
    EXPECT_EQ(f.rangeMax[1], 50);
    EXPECT_EQ(f.rangeMin[2], 20);
    EXPECT_EQ(f.rangeMax[2], 50);
    EXPECT_EQ(f.rangeMin[3], 20);
    EXPECT_EQ(f.rangeMax[3], 50);

    WorksheetFormat wide = withDigits(Operation::Multiplication, 4, 0, 1);
    RangeTable four(wide);
    typeAt(four, 1, true, "0010");
    typeAt(four, 1, false, "0099");
    applyRanges(four, wide, topDigitRule::AllowBelowBottom);
    EXPECT_EQ(wide.topDigits, 2);
    EXPECT_EQ(wide.rangeMin[1], 10);
    EXPECT_EQ(wide.rangeMax[1], 99);
    // Multiplication has no middle number, so this field takes the rule passed to applyRanges.
    EXPECT_EQ(wide.middleDigits, topDigitRule::AllowBelowBottom);

    WorksheetFormat three = withDigits(Operation::Addition, 3, 2, 1);
    RangeTable rows(three);
    typeAt(rows, 2, false, "05");
    applyRanges(rows, three, 0);
    EXPECT_EQ(three.middleDigits, 1);
    EXPECT_EQ(three.bottomDigits, 1);
    EXPECT_EQ(three.topDigits, 3);
}

}  // namespace
