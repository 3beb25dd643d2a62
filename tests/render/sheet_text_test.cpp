/*
 * Checks how raw bytes become sheets of text lines, and which input is refused as not being text.
 * The splitSheets tests feed it small byte strings and look at the sheet sizes, the cells of
 * single lines and the count of cut lines. The notTextBecause test compares the reason given for a
 * refusal, or expects none.
 */
#include "render/sheet_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

// Every line gets its line end, the last one included, so a text appended to the result starts a
// new line.
std::string lines(int count, const std::string& text = "x") {
    std::string out;
    for (int i = 0; i < count; ++i) out += text + "\r\n";
    return out;
}

std::vector<std::size_t> sheetSizes(const std::vector<Sheet>& sheets) {
    std::vector<std::size_t> sizes;
    for (const Sheet& sheet : sheets) sizes.push_back(sheet.size());
    return sizes;
}

// A form feed ends a sheet only if there is something on it: after 66 lines, or after another form
// feed, it adds none. A 67th line opens a second sheet, and a tail without a line end counts as a
// line.
TEST(SplitSheets, PagesBreakAtSixtySixLinesAndAtFormFeeds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"nothing", "", {}},
        {"one short page", lines(5), {5}},
        {"a full page", lines(66), {66}},
        {"a full page and a form feed", lines(66) + "\f", {66}},
        {"one line over", lines(67), {66, 1}},
        {"answer pages each ended", lines(7) + "\f" + lines(7) + "\f", {7, 7}},
        {"form feeds in a row", lines(2) + "\f\f\f" + lines(1), {2, 1}},
        {"text after the last line end", lines(2) + "tail", {3}},
        {"the printed list's closing form feed", lines(20) + "\f", {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sheetSizes(splitSheets(c.bytes).sheets), c.sizes);
    }
}

// In the tab case, a fills column 1, the tab fills columns 2 to 8 and b lands in column 9; the
// bell takes no cell. That literal is split because c would otherwise be read as part of the hex
// escape.
TEST(SplitSheets, CharactersBecomeCellsOfTheirColumns) {
    // PC characters: a box line, division sign, light shade.
    std::vector<Sheet> pc = splitSheets("\xc4\xc4 12 \xf6 3\r\n\xb0\xb0\r\n").sheets;
    ASSERT_EQ(pc.size(), 1u);
    EXPECT_EQ(pc[0][0], U"── 12 ÷ 3");
    EXPECT_EQ(pc[0][1], U"░░");
    // The same as UTF-8, as a text editor may have saved it.
    EXPECT_EQ(splitSheets("── 12 ÷ 3\n").sheets[0][0], U"── 12 ÷ 3");
    // Tabs stop every 8 columns; other control bytes print nothing.
    EXPECT_EQ(splitSheets("a\tb\x07"
                          "c\n")
                  .sheets[0][0],
              U"a       bc");
}

TEST(SplitSheets, ALineOfPrinterCodesPrintsEmpty) {
    std::vector<Sheet> sheets = splitSheets("\x1b&l6D\x1b&l66P\r\n\r\n      Mrs. Brown\r\n").sheets;
    ASSERT_EQ(sheets.size(), 1u);
    // The line of codes still takes up its row, so the name stays on the third line.
    EXPECT_EQ(sheets[0], (Sheet{U"", U"", U"      Mrs. Brown"}));
}

TEST(SplitSheets, LinesLongerThanEightyColumnsAreCutAndCounted) {
    // Width is measured after tabs are expanded: the tab and 75 letters make 83 columns, cut to 8
    // spaces and 72 letters.
    SheetText text =
        splitSheets(lines(2, std::string(96, 'x')) + lines(1, std::string(80, 'y')) +
                    lines(1, "\t" + std::string(75, 'z')) + "\x1b" + std::string(90, 'c') + "\r\n");
    ASSERT_EQ(text.sheets.size(), 1u);
    EXPECT_EQ(text.sheets[0][0], std::u32string(80, U'x'));
    EXPECT_EQ(text.sheets[0][2], std::u32string(80, U'y')) << "80 columns are not cut";
    EXPECT_EQ(text.sheets[0][3], std::u32string(8, U' ') + std::u32string(72, U'z'));
    // Two lines of 96 and the tabbed one make three.
    EXPECT_EQ(text.cutLines, 3) << "a line of printer codes prints empty and is not counted";
}

// Control bytes pass on a line with printer codes, but a NUL is refused even there. Lines are
// counted from 1. The inputs with a NUL need the s suffix, as a plain literal would end at that
// byte.
TEST(NotText, EmptyInputAndControlBytesOutsidePrinterCodesAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;  // nullptr: text
    } cases[] = {
        {"empty", "", "the input is empty"},
        {"a worksheet page", "\x1b&l66P\x0f\r\n      417-1\r\n\xc4\xc4 12 \xf6 3\r\n\f", nullptr},
        {"tabs and a closing end-of-file mark", "a\tb\r\n\x1a", nullptr},
        {"a NUL byte", "page\r\nx\0y\r\n"s, "the input is not text: a NUL byte on line 2"},
        {"a NUL byte among printer codes", "\x1b\0\r\n"s,
         "the input is not text: a NUL byte on line 1"},
        {"a bell", "one\ntwo\x07\n", "the input is not text: control byte 7 on line 2"},
        {"a delete", "\x7f", "the input is not text: control byte 127 on line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> why = notTextBecause(c.bytes);
        if (c.why)
            EXPECT_EQ(why.value_or("(text)"), c.why);
        else
            EXPECT_FALSE(why) << *why;
    }
}

}  // namespace
