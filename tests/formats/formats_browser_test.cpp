/*
 * Checks the paged list of saved formats, from the layout helpers up to whole sessions of
 * browseFormats. The fixture writes numbered formats to SUMWELL3.DAT, the browser loads them, and
 * scripted keys turn pages, move the highlight and open the actions menu. When the keys run out,
 * the exception leaves the screen in place for checking; a script that ends the session with Esc
 * lets browseFormats return, so that the file can be compared too.
 */
#include "formats/formats_browser.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/formats_file.h"
#include "shell/base/error_numbers.h"
#include "support/test_app.h"

namespace {
// Codes of code page 437: 196 is the horizontal line, 25 and 24 are the down and up arrows.
const char line = static_cast<char>(196);
const std::string down{static_cast<char>(25)};
const std::string up{static_cast<char>(24)};

std::string lines(int n) {
    return std::string(static_cast<std::size_t>(n), line);
}

std::string fileOf(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        FormatRecord record;
        record.setName("F" + std::to_string(i));
        // Odd numbers are Division and even ones Variety, so the letter beside a name also reveals
        // an entry that is off by one.
        storeSettings(record, newWorksheetFormat(i % 2 ? Operation::Division : Operation::Variety));
        bytes += record.bytes();
    }
    return bytes;
}

struct FormatsBrowser : ::testing::Test {
    TestApp t;
    FormatTable table;
    void saved(int count) { writeFileBytes(t.dir / "SUMWELL3.DAT", fileOf(count)); }
    void browseUntilKeysRunOut() { EXPECT_THROW(browseFormats(t.app, table), KeyScriptExhausted); }
    // The entry text on a row of the list.
    std::string entry(int row) { return t.text(row, 39, 23); }
};
}  // namespace

TEST(FormatsBrowserLayout, PageCountsAndFooters) {
    // Ten formats make a page, and an empty list still counts as one.
    EXPECT_EQ(pageCountOf(0), 1);
    EXPECT_EQ(pageCountOf(10), 1);
    EXPECT_EQ(pageCountOf(11), 2);
    EXPECT_EQ(pageCountOf(100), 10);
    EXPECT_EQ(pageFooter(1, 1), lines(24));
    EXPECT_EQ(pageFooter(1, 3), " Pg " + down + up + " " + lines(8) + " 1 of 3 ");
    // The line gets shorter as the page numbers get longer, 6 instead of 8, so the footer stays 23
    // columns wide.
    EXPECT_EQ(pageFooter(10, 10), " Pg " + down + up + " " + lines(6) + " 10 of 10 ");
    // The width is 11 plus the number of digits.
    EXPECT_EQ(countBoxWidth(7), 12);
    EXPECT_EQ(countBoxWidth(100), 14);
}

TEST(FormatsBrowserLayout, PageEntriesShowStoredNameAndTypeLetter) {
    FormatTable table;
    EXPECT_EQ(pageEntries(table, 1), std::vector<std::string>{"No saved formats"});
    for (int i = 1; i <= 11; ++i) {
        table.slot(i).setName(" N" + std::to_string(i));
        table.slot(i).setOperationName("Multiplication");
    }
    table.formatCount = 11;
    std::vector<std::string> first = pageEntries(table, 1);
    ASSERT_EQ(first.size(), 10u);
    // The leading blank of the stored name is kept, not trimmed.
    EXPECT_EQ(first[0], " N1                   M");
    EXPECT_EQ(pageEntries(table, 2), std::vector<std::string>{" N11                  M"});
}

TEST_F(FormatsBrowser, EmptyListAnswersOnlyEsc) {
    // Enter and Down have nothing to act on here and must leave the browser waiting for Esc.
    t.face.press({keys::Enter, keys::Down, keys::Esc});
    browseFormats(t.app, table);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(entry(5), "No saved formats       ");
    EXPECT_TRUE(textWithColours(t.screen(), 15, 39, lines(24), 1, 3));
    EXPECT_TRUE(table.formatsLoaded);
}

TEST_F(FormatsBrowser, TenFormatsHaveOnePageWithoutArrows) {
    saved(10);
    t.face.press({keys::PgDn, keys::PgDn});
    browseUntilKeysRunOut();
    EXPECT_EQ(entry(5), "F1                    D");
    EXPECT_EQ(entry(14), "F10                   V");
    EXPECT_EQ(t.text(15, 39, 24), lines(24));
}

TEST_F(FormatsBrowser, PagesWrapBothWays) {
    saved(11);
    t.face.press(keys::PgDn);
    browseUntilKeysRunOut();
    EXPECT_EQ(entry(5), "F11                   D");
    // The rows below the last entry must be wiped, or F2 of page one would still show.
    EXPECT_EQ(entry(6), std::string(23, ' '));
    EXPECT_EQ(t.text(15, 39, 23), " Pg " + down + up + " " + lines(8) + " 2 of 2 ");

    // Each call starts on page one, so two PgDn go to page two and wrap back to one; the single
    // PgUp further down wraps from one to two.
    t.face.press({keys::PgDn, keys::PgDn});
    browseUntilKeysRunOut();
    EXPECT_EQ(entry(5), "F1                    D");
    EXPECT_EQ(t.text(15, 39, 23), " Pg " + down + up + " " + lines(8) + " 1 of 2 ");

    t.face.press(keys::PgUp);
    browseUntilKeysRunOut();
    EXPECT_EQ(entry(5), "F11                   D");
}

TEST_F(FormatsBrowser, PickingEntryFourOnPageThreeViewsFormat24) {
    saved(30);
    // Two pages of ten and three steps down give 2 * 10 + 4 = 24, an even number and so Variety.
    t.face.press({keys::PgDn, keys::PgDn, keys::Down, keys::Down, keys::Down, keys::Enter, "v"});
    browseUntilKeysRunOut();
    EXPECT_EQ(table.currentFormat, 24);
    EXPECT_EQ(t.text(10, 6, 7), "Variety");
    EXPECT_EQ(t.text(15, 39, 9), lines(9));  // the page arrows are gone meanwhile
}

TEST_F(FormatsBrowser, EscInTheActionsMenuKeepsPageAndHighlight) {
    saved(12);
    t.face.press({keys::PgDn, keys::Down, keys::Enter});
    browseUntilKeysRunOut();
    EXPECT_EQ(t.cell(5, 67).ch, 218);  // the actions menu is open
    // Same path as before with Esc added: the menu area must be blank again while F12, second on
    // page two, keeps the highlight.
    t.face.press({keys::PgDn, keys::Down, keys::Enter, keys::Esc});
    browseUntilKeysRunOut();
    EXPECT_TRUE(textWithColours(t.screen(), 6, 39, "F12                   V", 7, 4));
    EXPECT_EQ(t.text(15, 39, 23), " Pg " + down + up + " " + lines(8) + " 2 of 2 ");
    EXPECT_EQ(t.text(6, 67, 12), std::string(12, ' '));
}

TEST_F(FormatsBrowser, CountShowsAFrameSizedToTheNumber) {
    saved(7);
    t.face.press({keys::Enter, "c"});
    browseUntilKeysRunOut();
    // The text starts one column inside the frame, whose left edge is column 55.
    EXPECT_TRUE(textWithColours(t.screen(), 19, 56, " 7 of 100", 0, 3));
    EXPECT_EQ(t.cell(18, 66).ch, 191);  // width 12 from column 55
    EXPECT_EQ(t.row(25), "   <Esc> - exit" + std::string(65, ' '));
}

TEST_F(FormatsBrowser, LocatedFormatIsShownHighlightedOnItsPage) {
    saved(15);
    t.face.press({keys::Enter, "l"});
    t.face.type("F12");
    t.face.press(keys::Enter);
    browseUntilKeysRunOut();
    EXPECT_EQ(table.currentFormat, 12);
    // Format 12 is the second entry of page two, hence row 6.
    EXPECT_TRUE(textWithColours(t.screen(), 6, 39, "F12                   V", 7, 4));
}

TEST_F(FormatsBrowser, ChangesInTheListAreWrittenOnLeaving) {
    saved(3);
    t.face.press({keys::Down, keys::Enter, "d", "y", "y", keys::Esc});
    browseFormats(t.app, table);
    EXPECT_EQ(table.formatCount, 2);
    EXPECT_EQ(table.changeMark, ChangeMark::Unchanged);
    std::string expected = fileOf(3);
    // Records are 71 bytes long, so the second one, F2, starts at offset 71.
    expected.erase(71, 71);
    EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.DAT"), expected);
}

TEST_F(FormatsBrowser, LeavingAnUnchangedListTouchesNoFile) {
    saved(3);
    // Loaded before the fault is set, so that the first file step counted is one made by the
    // browser itself.
    loadFormats(t.app, table);
    t.files.failOperation(1, err::DiskFull);  // any file step would stop at the trap
    t.face.press(keys::Esc);
    browseFormats(t.app, table);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.DAT"), fileOf(3));
}

TEST_F(FormatsBrowser, AbandonedLoadDrawsNothing) {
    saved(3);
    t.files.failOperation(1, err::DiskNotReady);
    // One Esc is enough: it abandons the failed load, and the browser returns without asking for
    // another key.
    t.face.press(keys::Esc);
    browseFormats(t.app, table);
    EXPECT_FALSE(table.formatsLoaded);
    EXPECT_EQ(t.text(4, 37, 27), std::string(27, ' '));
}
