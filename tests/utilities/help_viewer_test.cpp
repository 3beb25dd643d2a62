#include "utilities/help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/base/key.h"
#include "support/test_app.h"
#include "utilities/help_book.h"

namespace {

// A book of 12 pages: "^Intro" on pages 1 and 2, "^Second" from page 3,
// "^Tenth" from page 10 (a two-digit page number). Page 1 is full and holds a
// red colour line; page 2 ends early after two lines.
HelpBook fixtureBook() {
    HelpBook book;
    book.topics = {{"^Intro", 1}, {"^Second", 3}, {"^Tenth", 10}};
    for (int p = 1; p <= 12; ++p) {
        std::vector<std::string> lines;
        int count = p == 2 ? 2 : 18;
        for (int i = 1; i <= count; ++i)
            lines.push_back("Page " + std::to_string(p) + " line " + std::to_string(i));
        if (p == 1) lines[1] = "@43Red on cyan";
        book.pages.push_back(lines);
    }
    return book;
}

class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override { writeFileBytes(t.dir / "SUMWELL3.HLP", writeHelpFile(fixtureBook())); }
    std::string pageNumber() { return t.text(22, 6, 9); }
    TestApp t;
};

TEST_F(HelpViewerTest, IndexListsTheTopicsAndReportsHowItWasLeft) {
    struct Case {
        Key key;
        SidewaysExit result;
    } cases[] = {{keys::Esc, SidewaysExit::None},
                 {keys::Right, SidewaysExit::Right},
                 {keys::Left, SidewaysExit::Left}};
    for (const Case& c : cases) {
        t.face.press(c.key);
        EXPECT_EQ(showHelp(t.app), c.result);
    }
    EXPECT_EQ(t.text(5, 27 + 2, 10), "Help Index");
    EXPECT_EQ(t.text(6, 29, 5), "Intro");
    EXPECT_EQ(t.text(8, 29, 5), "Tenth");
    EXPECT_EQ(t.text(25, 1, 15), "   <Esc> - exit");
    EXPECT_EQ(t.text(25, 27, 12), "Arrow keys (");
    EXPECT_EQ(t.app.errorGroup, ErrorGroup::Menu);
}

TEST_F(HelpViewerTest, TopicWithTwoDigitPageOpensThatPage) {
    t.face.press({"t", keys::Esc, keys::Esc});
    EXPECT_EQ(showHelp(t.app), SidewaysExit::None);
    // Esc in the pager cleared the window before the index came back.
    EXPECT_EQ(t.text(4, 5, 20), std::string(20, ' '));

    t.face.press({"t"});
    EXPECT_THROW(showHelp(t.app), KeyScriptExhausted);
    EXPECT_EQ(t.text(4, 5, 17), "Page 10 line 1   ");
    EXPECT_EQ(pageNumber(), " 10 of 12");
    EXPECT_EQ(t.text(22, 70, 4), std::string(" \x19\x18 "));
    EXPECT_EQ(t.text(25, 1, 15), "   <Esc> - exit");
}

TEST_F(HelpViewerTest, PageShowsPlainAndColourLinesInTheWindow) {
    t.face.press({keys::Enter});
    EXPECT_THROW(showHelp(t.app), KeyScriptExhausted);
    EXPECT_EQ(t.cell(3, 4).ch, 218);  // the window's frame
    EXPECT_TRUE(textWithColours(t.screen(), 4, 5, "Page 1 line 1", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 5, 5, "Red on cyan", 4, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 21, 5, "Page 1 line 18", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 6, " 1 of 12 ", 4, 7));
}

TEST_F(HelpViewerTest, PageEndingEarlyLeavesTheRestOfTheWindow) {
    t.face.press({keys::Enter, keys::Down});
    EXPECT_THROW(showHelp(t.app), KeyScriptExhausted);
    EXPECT_EQ(pageNumber(), " 2 of 12 ");
    EXPECT_EQ(t.text(4, 5, 13), "Page 2 line 1");
    EXPECT_EQ(t.text(5, 5, 13), "Page 2 line 2");
    EXPECT_EQ(t.text(6, 5, 13), "Page 1 line 3");
}

TEST_F(HelpViewerTest, PagingForwardFromTheLastPageWrapsToPageOne) {
    t.face.press({"t", keys::Down, keys::PgDn, keys::Down});
    EXPECT_THROW(showHelp(t.app), KeyScriptExhausted);
    EXPECT_EQ(pageNumber(), " 1 of 12 ");
    EXPECT_EQ(t.text(4, 5, 13), "Page 1 line 1");
}

TEST_F(HelpViewerTest, ShorterPageCounterGivesTheFrameBackBehindIt) {
    struct Case {
        std::vector<Key> keys;
        std::string counter;
    };
    // From page 12 forward to page 1, and from page 10 back to page 9.
    const Case cases[] = {{{"t", keys::Down, keys::Down, keys::Down}, " 1 of 12 "},
                          {{"t", keys::Up}, " 9 of 12 "}};
    for (const Case& c : cases) {
        for (const Key& key : c.keys) t.face.press(key);
        EXPECT_THROW(showHelp(t.app), KeyScriptExhausted);
        EXPECT_EQ(pageNumber(), c.counter);
        EXPECT_TRUE(textWithColours(t.screen(), 22, 15, "\xc4", 0, 3)) << t.row(22);
    }
}

TEST_F(HelpViewerTest, PagingBackCrossesTopicsAndLeavesFromPageOne) {
    t.face.press({"s", keys::Up});
    EXPECT_THROW(showHelp(t.app), KeyScriptExhausted);
    EXPECT_EQ(pageNumber(), " 2 of 12 ");
    EXPECT_EQ(t.text(4, 5, 13), "Page 2 line 1");

    t.face.press({"s", keys::Up, keys::PgUp, keys::Up});
    EXPECT_EQ(showHelp(t.app), SidewaysExit::None);
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

TEST_F(HelpViewerTest, EmptyHelpFileIsReportedUntilEsc) {
    writeFileBytes(t.dir / "SUMWELL3.HLP", "");
    // Any key retries, which raises the same error again.
    t.face.press({"x"});
    EXPECT_THROW(showHelp(t.app), KeyScriptExhausted);
    EXPECT_NE(t.row(25).find(" HELP FILE EMPTY "), std::string::npos) << t.row(25);

    t.face.press({"x", keys::Esc});
    EXPECT_EQ(showHelp(t.app), SidewaysExit::None);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
    EXPECT_EQ(t.text(25, 27, 12), "Arrow keys (");
}

TEST_F(HelpViewerTest, DamagedBookNeverReadsOutsideTheFile) {
    // A page count of 0, a topic on page 0 and one far beyond the end.
    writeFileBytes(t.dir / "SUMWELL3.HLP", "0\r\n0Zero\r\n95Far\r\n*\r\nshort tail");
    t.face.press({"f"});
    EXPECT_THROW(showHelp(t.app), KeyScriptExhausted);
    EXPECT_EQ(pageNumber(), " 95 of 0 ");
    EXPECT_EQ(t.text(4, 5, 10), std::string(10, ' '));

    // Forward from any page of such a book leads to page 1, and back from there out.
    t.face.press({"z", keys::Down, keys::Esc, "f", keys::Down, keys::Up});
    EXPECT_EQ(showHelp(t.app), SidewaysExit::None);
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

}  // namespace

namespace {
// Random bytes for a help file: whatever the index and the pages hold, line
// 25 only ever shows the viewer's own key-help lines, "PLEASE WAIT" or a
// report of the error trap, and nothing is drawn below the window.
TEST(HelpViewerHostileFile, RandomBooksNeverWriteOverLine25) {
    std::mt19937 random(17);
    for (int round = 0; round < 200; ++round) {
        BasicTestApp<RecordingFace> t;
        std::string bytes(
            static_cast<std::size_t>(std::uniform_int_distribution<int>(1, 6000)(random)), '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 256);
        if (round % 2) bytes.replace(0, 6, "3\r\n1A\r\n");  // a usable first line and index
        writeFileBytes(t.dir / "SUMWELL3.HLP", bytes);
        t.face.press({keys::Enter, keys::Down, keys::Down, keys::Up, keys::Esc, keys::Esc,
                      keys::Esc, keys::Esc});
        try {
            showHelp(t.app);
        } catch (const KeyScriptExhausted&) {
        }
        for (const ScreenBuffer& shown : t.face.shown) {
            std::string line = shown.rowText(25);
            bool known = line.starts_with("   <Esc> - exit") ||
                         line.find("PLEASE WAIT") != std::string::npos ||
                         line.find(" - exit ") != std::string::npos;
            EXPECT_TRUE(known) << "round " << round << ": " << line;
            EXPECT_EQ(shown.rowText(24), std::string(80, ' ')) << "round " << round;
        }
    }
}
}  // namespace
