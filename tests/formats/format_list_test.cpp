/*
 * Checks the printed list of saved formats at two levels: single lines from formatListEntry, and
 * whole runs of printFormatList in a test app with scripted keys and a printer that records its
 * bytes. Each Settings value becomes a record through recordOf, and the same record feeds both the
 * SUMWELL3.DAT written by the fixture and the expected text. The file, the printer faults and the
 * keys have to be set up before the run. A script that runs out of keys throws KeyScriptExhausted,
 * which the tests use to stop with a question or box still on screen.
 */
#include "formats/format_list.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/base/blanks.h"
#include "support/test_app.h"

namespace {
// Filled by position in the tests, so the order of the fields is part of every row below. The
// suffixes 1, 2 and 3 stand for the top, middle and bottom number, and the ints spare the rows a
// cast to the 16-bit fields.
struct Settings {
    std::string name;
    Operation operation;
    int across, down, middle, topDec, midDec, botDec;
    int min1, max1, min2, max2, min3, max3;
};

// Starts from newWorksheetFormat, so fields that Settings lacks keep the defaults of the
// operation. The name is set on the record itself, because storeSettings writes only the settings.
FormatRecord recordOf(const Settings& s) {
    WorksheetFormat f = newWorksheetFormat(s.operation);
    f.problemsAcross = static_cast<std::int16_t>(s.across);
    f.problemsDown = static_cast<std::int16_t>(s.down);
    f.middleDigits = static_cast<std::int16_t>(s.middle);
    f.topDecimals = static_cast<std::int16_t>(s.topDec);
    f.middleDecimals = static_cast<std::int16_t>(s.midDec);
    f.bottomDecimals = static_cast<std::int16_t>(s.botDec);
    // Ranges are indexed from 1 (top, middle, bottom); element 0 is a filler.
    f.rangeMin = {0, static_cast<std::int16_t>(s.min1), static_cast<std::int16_t>(s.min2),
                  static_cast<std::int16_t>(s.min3)};
    f.rangeMax = {0, static_cast<std::int16_t>(s.max1), static_cast<std::int16_t>(s.max2),
                  static_cast<std::int16_t>(s.max3)};
    FormatRecord record;
    record.setName(s.name);
    storeSettings(record, f);
    return record;
}

// A two-number Addition, since middle is 0. Its middle range of 5 to 50 must therefore not show up
// in the printed line.
const Settings week1{"Week 1", Operation::Addition, 4, 5, 0, 1, 0, 2, 10, 99, 5, 50, 5, 50};

// The text in columns `from` to `from + length - 1` of a printed line.
std::string columns(const std::string& line, int from, int length) {
    // Columns count from 1 as on paper, so column 61 with length 8 reads the characters at index
    // 60 to 67. A start beyond the end of the line makes substr throw.
    return line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(length));
}

// Neighbouring literals join before any + is applied, and blanks() supplies the string operand
// that makes + legal. In the last line the three hyphens stand in columns 54, 64 and 74, which is
// where the entries put the hyphens of their ranges.
const std::string expectedHeading =
    "\r\n"
    "\r\n" +
    blanks(4) + "03-05-2026" + blanks(18) + "SAVED FORMATS\r\n" +
    "\r\n"
    "\r\n" +
    blanks(4) + "MIDDLE NUMBER RANGE - Used as follows:\r\n" + blanks(6) +
    "Addition - range of middle number in 3 number problems\r\n" + blanks(6) +
    "Multiply - if # of digits in top number must be >= bottom\r\n" + blanks(6) +
    "Variety  - mix of problems: A + S (addition + subtraction), etc.\r\n" + "\r\n" + blanks(4) +
    "DDT, DDM, DDB, - Number of decimal digits in top, middle, and bottom.\r\n" + "\r\n\r\n\r\n" +
    blanks(3) + "NAME" + blanks(17) + "TYP NPH NPV DDT DDM DDB  " +
    "___________RANGES____________\r\n" + blanks(52) + "Top" + blanks(5) + "Middle" + blanks(4) +
    "Bottom\r\n" + blanks(49) + "min - max min - max min - max\r\n" + "\r\n";

// GoogleTest builds a new fixture for each test, so folder, printer and table start afresh.
struct FormatList : ::testing::Test {
    TestApp t;
    FormatTable table;
    // Records follow each other without header or separator.
    void save(std::initializer_list<Settings> formats) {
        std::string file;
        for (const Settings& s : formats) file += recordOf(s).bytes();
        writeFileBytes(t.dir / "SUMWELL3.DAT", file);
    }
};
}  // namespace

TEST(FormatListEntry, TwoNumberAdditionInItsColumns) {
    // The name takes 20 columns after 3 blanks and the operation letter falls in column 26.
    // "10-99" fills columns 52 to 56 and "5-50" columns 73 to 76, so both hyphens line up under
    // the heading.
    EXPECT_EQ(formatListEntry(recordOf(week1)), blanks(3) + "Week 1" + blanks(14) +
                                                    "  A   4   5   1   0   2 " + blanks(4) +
                                                    "10-99" + blanks(16) + "5-50\r\n");
}

TEST(FormatListEntry, MiddleColumnByOperation) {
    struct Case {
        Settings settings;
        int column;
        std::string text;
    };
    // The length of each text decides how much is compared. "Sub" checks 16 blanks from column 57
    // because its bottom range 1-9 starts in column 73; "Same" checks only 15 because 10-99
    // already starts in column 72.
    const Case cases[] = {
        // three-number Addition: the middle minimum ends in column 63
        {{"Three", Operation::Addition, 3, 3, 3, 1, 1, 1, 10, 99, 100, 200, 1, 9}, 61, "100-200 "},
        {{"Sub", Operation::Subtraction, 3, 3, 0, 1, 0, 1, 10, 99, 1, 9, 1, 9}, 57, blanks(16)},
        {{"Rule", Operation::Multiplication, 3, 3, 1, 1, 0, 1, 10, 99, 1, 9, 1, 9}, 60, ">=bottom"},
        {{"Allow", Operation::Multiplication, 3, 3, 2, 1, 0, 1, 10, 99, 1, 9, 1, 9},
         60,
         "< bottom"},
        // every width equal: no rule needed
        {{"Same", Operation::Multiplication, 3, 3, 1, 1, 0, 1, 10, 99, 10, 99, 10, 99},
         57,
         blanks(15)},
        {{"Mix 1", Operation::Variety, 3, 3, 1, 1, 0, 1, 10, 99, 1, 9, 1, 9}, 64, "A+S "},
        {{"Mix 2", Operation::Variety, 3, 3, 2, 1, 0, 1, 10, 99, 1, 9, 1, 9}, 64, "A+M "},
        {{"Mix 3", Operation::Variety, 3, 3, 3, 1, 0, 1, 10, 99, 1, 9, 1, 9}, 62, "A+S+M "},
        {{"Div", Operation::Division, 3, 3, 0, 1, 0, 1, 10, 99, 1, 9, 1, 9}, 26, "D"},
    };
    for (const Case& c : cases) {
        std::string line = formatListEntry(recordOf(c.settings));
        EXPECT_EQ(columns(line, c.column, static_cast<int>(c.text.size())), c.text)
            << c.settings.name << ": " << line;
        // Whatever the middle column holds, the hyphens of the top and bottom ranges must not
        // move.
        EXPECT_EQ(columns(line, 54, 1), "-") << c.settings.name;
        EXPECT_EQ(columns(line, 74, 1), "-") << c.settings.name;
    }
}

TEST(FormatListEntry, BadMixOrRuleGivesTheDeleteLine) {
    // The first element names std::pair so that the list's element type can be deduced; the bare
    // braces after it convert to that type.
    for (auto [operation, middle] : {std::pair{Operation::Variety, 0},
                                     {Operation::Variety, 4},
                                     {Operation::Multiplication, 0},
                                     {Operation::Multiplication, 88}}) {
        // The widths of week1 differ: 99 with 1 decimal is 3 digits, 50 with 2 decimals is 4. The
        // equal-width case, which needs no rule, therefore cannot hide the bad value.
        Settings s = week1;
        s.operation = operation;
        s.middle = middle;
        FormatRecord record = recordOf(s);
        EXPECT_TRUE(holdsBadData(record));
        // The message starts in column 26, in place of the operation letter.
        EXPECT_EQ(formatListEntry(record),
                  blanks(3) + "Week 1" + blanks(16) + "DATA IS BAD - DELETE THIS FORMAT\r\n")
            << operation << " " << middle;
    }
    // A middle value of 0 is bad for Variety and Multiplication but normal for Addition.
    EXPECT_FALSE(holdsBadData(recordOf(week1)));
}

TEST_F(FormatList, PrintsHeadingEveryFormatAndAFormFeedAsOneJob) {
    // Keeps the middle value 0 of week1, which is no valid mix, so this format prints the delete
    // line and the list must go on to the next one.
    Settings bad = week1;
    bad.name = "Broken";
    bad.operation = Operation::Variety;
    Settings variety = week1;
    variety.name = "Mixed";
    variety.operation = Operation::Variety;
    variety.middle = 2;
    save({week1, bad, variety});
    t.face.press("y");
    printFormatList(t.app, table);
    EXPECT_EQ(t.printer.bytes, expectedHeading + formatListEntry(recordOf(week1)) +
                                   formatListEntry(recordOf(bad)) +
                                   formatListEntry(recordOf(variety)) + "\f");
    EXPECT_EQ(t.printer.jobsEnded, 1);
    EXPECT_TRUE(table.formatsLoaded);
    EXPECT_EQ(t.row(25),
              "   Arrow keys (\x19 \x18 \x1a) to move         <Enter> to select         "
              "<Esc> to exit   ");
}

TEST_F(FormatList, AskingShowsThePrinterHints) {
    // With no keys scripted, the first read throws while the question is still displayed.
    EXPECT_THROW(printFormatList(t.app, table), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 22, 22, "List of formats will be printed Y/N ", 0, 7));
    EXPECT_TRUE(textWithColours(
        t.screen(), 25, 1,
        blanks(15) + "Turn on printer" + blanks(15) + "Set to top of form" + blanks(17), 7, 1));
}

TEST_F(FormatList, NoReturnsWithoutLoading) {
    t.face.press({"q", "n"});
    printFormatList(t.app, table);
    EXPECT_FALSE(table.formatsLoaded);
    // Loading would create the missing file, so its absence shows that the formats were never
    // read.
    EXPECT_FALSE(std::filesystem::exists(t.dir / "SUMWELL3.DAT"));
    EXPECT_EQ(t.printer.bytes, "");
}

TEST_F(FormatList, NoFormatsShowsTheBoxUntilEsc) {
    // Enter must not close the box, so the script runs out with the box on screen.
    t.face.press({"y", keys::Enter});
    EXPECT_THROW(printFormatList(t.app, table), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 11, 17, " No Saved Formats ", 7, 4));
    EXPECT_TRUE(
        textWithColours(t.screen(), 25, 1, "   <Esc> to exit " + std::string(63, ' '), 7, 1));

    t.face.press({"y", keys::Esc});
    printFormatList(t.app, table);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(t.printer.bytes, "");
}

TEST_F(FormatList, AbandonedFirstLinePrintsNothing) {
    save({week1});
    // The very first send fails and Esc gives up. Neither the formats nor the form feed follow,
    // yet the print job is still ended.
    t.printer.failSend(1, 25);
    t.face.press({"y", keys::Esc});
    printFormatList(t.app, table);
    EXPECT_EQ(t.printer.bytes, "");
    EXPECT_EQ(t.printer.jobsEnded, 1);
}

TEST_F(FormatList, AbandonedFormatLineEndsTheListButNotThePage) {
    Settings second = week1;
    second.name = "Week 2";
    save({week1, second});
    // The count depends on how the heading is split into sends; if that changes, 18 must change
    // with it. The form feed still goes out after the abandoned line, so the started page is
    // ejected.
    t.printer.failSend(18, 27);  // the first format line, after 17 heading pieces
    t.face.press({"y", keys::Esc});
    printFormatList(t.app, table);
    EXPECT_EQ(t.printer.bytes, expectedHeading + "\f");
}
