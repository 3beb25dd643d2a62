/*
 * Checks the box that shows one saved format: its header, its range rows, its colours and the keys
 * that leave it or go on to printing. Most tests put a format in slot 1 of the table and let
 * viewFormat run until the scripted keys are used up, which leaves the screen as it was at that
 * moment. Tests in which viewFormat returns call it directly instead.
 */
#include "formats/format_view.h"

#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>

#include "shell/ui/screen_primitives.h"
#include "support/test_app.h"

namespace {
// The ranges and decimals are fixed, so the expected rows differ only by operation and middle
// value. Top and bottom widths differ as well, which keeps the rule line of Multiplication
// visible.
WorksheetFormat formatOf(Operation operation, int middle) {
    WorksheetFormat f = newWorksheetFormat(operation);
    f.problemsAcross = 4;
    f.problemsDown = 6;
    f.middleDigits = static_cast<std::int16_t>(middle);
    f.topDecimals = 2;
    f.middleDecimals = operation == Operation::Addition && middle ? 1 : 0;
    f.bottomDecimals = 1;
    f.rangeMin = {0, 5, 100, 1};
    f.rangeMax = {0, 20, 300, 9};
    return f;
}

struct FormatView : ::testing::Test {
    TestApp t;
    FormatTable table;
    // Keys pressed before the call are used first; viewFormat must then ask for one more and
    // throw. A view that returns by itself, as after Esc, fails here.
    void show(const WorksheetFormat& format) {
        table.formatCount = 1;
        table.currentFormat = 1;
        table.slot(1).setName("Viewed");
        storeSettings(table.slot(1), format);
        EXPECT_THROW(viewFormat(t.app, table), KeyScriptExhausted);
    }
    // Columns 5 to 29 of a row inside the box.
    std::string inside(int row) { return t.text(row, 5, 25); }
};

// The text may have at most 25 characters, the inner width of the box, because the subtraction is
// unsigned.
std::string padded(const std::string& text) {
    return text + std::string(25 - text.size(), ' ');
}
}  // namespace

TEST(ViewedRange, SmallestAndLargestDrawableValues) {
    // The low end gets the decimals 1, 10, 100 and so on, the high end only nines: 5 to 20 with 2
    // places gives 5.10 and 20.99.
    EXPECT_EQ(viewedRange(5, 20, 2), "5.10 - 20.99");
    EXPECT_EQ(viewedRange(0, 9999, 4), "0.1000 - 9999.9999");
    EXPECT_EQ(viewedRange(3, 7, 1), "3.1 - 7.9");
    EXPECT_EQ(viewedRange(3, 7, 0), "3 - 7");  // damaged records only
    // Places beyond 4 are cut to 4.
    EXPECT_EQ(viewedRange(3, 7, 300), "3.1000 - 7.9999");
}

TEST_F(FormatView, BoxHeaderAndCounts) {
    show(formatOf(Operation::Subtraction, 0));
    // 218 and 217 are the top left and bottom right corners in code page 437, so the box spans
    // rows 9 to 20 and columns 4 to 30.
    EXPECT_EQ(t.cell(9, 4).ch, 218);
    EXPECT_EQ(t.cell(20, 30).ch, 217);
    EXPECT_TRUE(textWithColours(t.screen(), 10, 6, "Subtraction", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 12, 6, "Prob horiz.: ", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 12, 19, " 4 ", 1, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 13, 19, " 6 ", 1, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 15, 6, "Ranges", 0, 3));
    EXPECT_EQ(t.row(25),
              "   <Esc> - exit" + std::string(36, ' ') + "<Enter> - print worksheets   ");
}

TEST_F(FormatView, RangeRowsByOperation) {
    struct Case {
        Operation operation;
        int middle;
        // Rows 16 to 19 of the screen; an empty text means that the row must be blank.
        std::string rows[4];
    };
    const Case cases[] = {
        {Operation::Addition, 0, {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", ""}},
        {Operation::Addition, 3, {" T: 5.10 - 20.99", " M: 100.1 - 300.9", " B: 1.1 - 9.9", ""}},
        {Operation::Subtraction, 0, {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", ""}},
        {Operation::Division, 0, {" Divisor: ", "  5.10 - 20.99", " Dividend: ", "  1.1 - 9.9"}},
        {Operation::Variety, 1, {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", " Mix: Add + Subtract"}},
        {Operation::Variety, 2, {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", " Mix: Add + Multiply"}},
        {Operation::Variety,
         3,
         {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", " Mix: Add + Sub + Mult"}},
        {Operation::Variety, 7, {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", " Mix: BAD DATA"}},
        {Operation::Multiplication,
         1,
         {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", " Top digits: >= bottom"}},
        {Operation::Multiplication,
         2,
         {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", " Top digits: < bottom"}},
        {Operation::Multiplication, 0, {" T: 5.10 - 20.99", " B: 1.1 - 9.9", "", ""}},
    };
    for (const Case& c : cases) {
        // The cases share one screen and each view ends with its box still drawn, so old rows
        // could pass for new ones.
        clearArea(t.console, 1, 1, 80, 24, 7, 0);
        show(formatOf(c.operation, c.middle));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(inside(16 + i), padded(c.rows[i])) << c.operation << " " << c.middle;
    }
}

TEST_F(FormatView, ColoursOfLabelsAndRanges) {
    show(formatOf(Operation::Variety, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 16, 5, " T: ", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 16, 9, "5.10 - 20.99", 1, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 19, 5, " Mix: ", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 19, 11, "BAD DATA", 1, 3));
}

TEST_F(FormatView, MultiplicationOfEqualWidthsNeedsNoRuleLine) {
    WorksheetFormat f = formatOf(Operation::Multiplication, 1);
    f.rangeMin = {0, 10, 10, 10};
    f.rangeMax = {0, 99, 99, 99};
    // Both numbers are now 3 wide, 2 digits and 1 decimal, so rule 1 has nothing to say and row 19
    // stays empty.
    f.topDecimals = f.bottomDecimals = 1;
    show(f);
    EXPECT_EQ(inside(19), padded(""));
}

TEST_F(FormatView, EscClearsTheBox) {
    table.formatCount = 1;
    table.currentFormat = 1;
    storeSettings(table.slot(1), formatOf(Operation::Division, 0));
    t.face.press({"x", keys::Esc});
    viewFormat(t.app, table);
    // The cleared area reaches one row and one column past the box, to row 21 and column 31.
    EXPECT_TRUE(textWithColours(t.screen(), 9, 4, std::string(28, ' '), 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 21, 4, std::string(28, ' '), 0, 7));
}

TEST_F(FormatView, EnterAsksAnswerDecimalsThenPrintOptionsOnTheBrowserSide) {
    t.face.press(keys::Enter);
    show(formatOf(Operation::Variety, 7));  // bad data can still be printed
    EXPECT_EQ(t.text(19, 35, 32), "Decimal places in answer: 0 thru");

    // The view starts again from the box, so the first Enter has to be repeated before the
    // decimals are answered.
    t.face.press({keys::Enter, "1", keys::Enter});
    show(formatOf(Operation::Variety, 7));
    EXPECT_EQ(t.text(21, 37, 34), "Number of pages to print (1 to 5) ");
}

TEST_F(FormatView, VarietyWithBadMixDataIsPrinted) {
    // Enter leaves the box, "1" and Enter answer the decimals, the next "1" the number of pages;
    // "P" goes to the print options and Esc leaves.
    t.face.press({keys::Enter, "1", keys::Enter, "1", "P", keys::Esc});
    table.formatCount = 1;
    table.currentFormat = 1;
    storeSettings(table.slot(1), formatOf(Operation::Variety, 7));
    viewFormat(t.app, table);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    // One page of 6 rows of 4 problems went to the printer, each bottom
    // number after its sign.
    const std::string& page = t.printer.bytes;
    // At least one blank is required after the sign, so a hyphen inside a date does not count. The
    // iterator refers to the regex, which therefore has to be a named object.
    const std::regex signedNumber("[-+x] +[0-9]");
    EXPECT_EQ(std::distance(std::sregex_iterator(page.begin(), page.end(), signedNumber),
                            std::sregex_iterator()),
              24)
        << page;
}
