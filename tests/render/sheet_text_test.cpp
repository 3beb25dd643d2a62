/*
 * Checks how the bytes of a print job are split into sheets, lines and character cells, and how
 * many columns the sheets need. The tables build their input from repeated lines and compare only
 * the number of lines on each sheet; the other tests compare the cells themselves.
 */
#include "render/sheet_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each line ends in CR LF, so text added after the result starts a line of its own: lines(2) +
// "tail" is three lines.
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
        EXPECT_EQ(sheetSizes(splitSheets(c.bytes)), c.sizes);
    }
}

// With the tab, a is in column 1 and b in column 9, so seven spaces lie between them. The literal
// is split after \x07 because the c would otherwise be read as another hex digit.
TEST(SplitSheets, CharactersBecomeCellsOfTheirColumns) {
    // PC characters: a box line, division sign, light shade.
    std::vector<Sheet> pc = splitSheets("\xc4\xc4 12 \xf6 3\r\n\xb0\xb0\r\n");
    ASSERT_EQ(pc.size(), 1u);
    EXPECT_EQ(pc[0][0], U"── 12 ÷ 3");
    EXPECT_EQ(pc[0][1], U"░░");
    // The same as UTF-8, as a text editor may have saved it.
    EXPECT_EQ(splitSheets("── 12 ÷ 3\n")[0][0], U"── 12 ÷ 3");
    // Tabs stop every 8 columns; other control bytes print nothing.
    EXPECT_EQ(splitSheets("a\tb\x07"
                          "c\n")[0][0],
              U"a       bc");
}

// The line of codes still counts as a line, which keeps the name on the third row.
TEST(SplitSheets, ALineOfPrinterCodesPrintsEmpty) {
    std::vector<Sheet> sheets = splitSheets("\x1b&l6D\x1b&l66P\r\n\r\n      Mrs. Brown\r\n");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0], (Sheet{U"", U"", U"      Mrs. Brown"}));
}

// 80 is the least the function returns here: "short" still gives 80, while 96 characters give 96.
TEST(SplitSheets, WidestLineSetsTheColumnsFromEightyUp) {
    EXPECT_EQ(columnsNeeded(splitSheets(lines(3, std::string(80, 'x')))), 80);
    EXPECT_EQ(columnsNeeded(splitSheets(lines(1, "short"))), 80);
    EXPECT_EQ(columnsNeeded(splitSheets(lines(1, std::string(96, 'x')))), 96);
}

}  // namespace
