// Saved formats through the real program: two worksheets saved from the
// set-up, listed, one printed from the list to a file, one deleted, and the
// formats file checked byte by byte after each change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

using namespace e2e;

using Names = std::vector<std::string>;

// A skip raised in SetUp keeps the test body from running, so no session is started on a machine
// without tmux.
class BrowserEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

// Across and down differ (4 and 5 here, 5 and 4 in the next plan), so a record with the two
// swapped would fail expectRecord. The 0 in the digits stands for the middle number that a
// two-number Addition lacks.
const WorksheetPlan Addition{"Addition", {2, 0, 2}, {1, 2}, 4, 5};
const WorksheetPlan Subtraction{"Subtraction", {2, 1}, {2, 1}, 5, 4};

// `text` stands at row and column (counted from 1) of the screen.
void expectAt(TmuxSession& s, int row, int column, const std::string& text) {
    std::vector<std::string> lines = s.screenLines();
    // Guards the index below, where row 19 is read from lines[18]. A failed ASSERT leaves just
    // this helper; the test itself goes on with its next step.
    ASSERT_GE(lines.size(), static_cast<std::size_t>(row));
    EXPECT_EQ(columnOf(lines[static_cast<std::size_t>(row - 1)], text), column)
        << "\"" << text << "\" at row " << row << ":\n"
        << s.screen();
}

// Compares a stored record with the plan it was made from. The operation is padded to 15
// characters, so "Addition" gets 7 blanks and "Subtraction" 4. A plan name longer than 15 would
// wrap the unsigned subtraction and make the string constructor throw.
void expectRecord(const SavedFormat& record, const WorksheetPlan& plan) {
    SCOPED_TRACE(plan.operation);
    EXPECT_EQ(record.operation, plan.operation + std::string(15 - plan.operation.size(), ' '));
    EXPECT_EQ(record.word(35), plan.across);
    EXPECT_EQ(record.word(37), plan.down);
    // front() and back() pick the top and bottom number whether the plan lists three entries, as
    // {2, 0, 2}, or two, as {2, 1}. The middle number's word is checked by the test itself.
    EXPECT_EQ(record.word(39), plan.digits.front());
    EXPECT_EQ(record.word(43), plan.digits.back());
    EXPECT_EQ(record.word(45), plan.decimals.front());
    EXPECT_EQ(record.word(49), plan.decimals.back());
    EXPECT_EQ(record.word(67), 0);
}

TEST_F(BrowserEndToEnd, SaveListPrintFromTheListAndDelete) {
    TmuxSession s;
    Teacher t(s);
    auto formatsFile = s.workingDirectory() / "SUMWELL3.DAT";
    t.waitForMainBar();

    t.createWorksheet(Addition);
    t.saveFormat("Week 1");
    t.leaveSetUp(Addition);
    t.createWorksheet(Subtraction);
    t.saveFormat("Take away");
    t.leaveSetUp(Subtraction);

    auto saved = readFormatsFile(formatsFile);
    // An ASSERT, because the records are indexed from here on: with fewer than two, saved[1] would
    // lie past the end.
    ASSERT_EQ(trimmedNames(saved), (Names{"Week 1", "Take away"}));
    EXPECT_EQ(saved[0].name, "Week 1              ");
    expectRecord(saved[0], Addition);
    expectRecord(saved[1], Subtraction);
    // Two-number Addition: no middle number, the bottom range stands twice.
    EXPECT_EQ(saved[0].word(41), 0);
    EXPECT_EQ(saved[0].word(55), saved[0].word(59));
    EXPECT_EQ(saved[0].word(57), saved[0].word(61));

    t.openFormatsList();
    // The operation's first letter stands in the same column in both rows, which needs names of
    // different length to be padded to one width.
    EXPECT_NE(t.screen().find("Week 1                A"), std::string::npos) << t.screen();
    EXPECT_NE(t.screen().find("Take away             S"), std::string::npos) << t.screen();

    // The second format viewed and printed without the set-up screens.
    t.openActions(2);
    t.press("v", "<Enter> - print worksheets");
    EXPECT_NE(t.screen().find("Subtraction"), std::string::npos) << t.screen();
    EXPECT_NE(t.screen().find("Prob horiz.:  5"), std::string::npos) << t.screen();
    EXPECT_NE(t.screen().find("Prob vert. :  4"), std::string::npos) << t.screen();
    // From the list every box stands on the other half of the screen.
    t.press("Enter", "Decimal places in answer: 0 thru 2 ");
    expectAt(s, 19, 35, "Decimal places in answer");
    t.giveAnswerDecimals(2);
    expectAt(s, 21, 37, "Number of pages to print (1 to 5)");
    t.choosePages(2);
    expectAt(s, 19, 56, "DESTINATION");
    t.press("f", "Input file name");
    expectAt(s, 20, 54, "Input file name");
    expectAt(s, 14, 6, "<FILENAME.EXT");
    t.replaceField("takeaway.txt");
    t.press("Enter", "ANSWERS");
    expectAt(s, 19, 58, "ANSWERS");
    t.finishRun(true);
    t.waitFor("Arrow keys (↓ ↑) to move");

    WorksheetFile sheet = readWorksheetFile(s.workingDirectory() / "takeaway.txt", 2, 4);
    EXPECT_EQ(sheet.setPageCodes, "") << "no printer is installed";
    // Two pages were chosen and finishRun was told true, so two answer pages are due. The test
    // must stop here if they are missing, since the loop indexes them.
    ASSERT_EQ(sheet.answerPages.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string& code = sheet.pages[p].code;
        EXPECT_EQ(sheet.pages[p].heading, "") << "no header is set";
        ASSERT_EQ(code.size(), 5u) << code;
        // A page code is three characters, a hyphen and the page number, so the second page's ends
        // in "-2". The size check above also keeps substr(3) from throwing on a short code.
        EXPECT_EQ(code.substr(3), "-" + std::to_string(p + 1));
        EXPECT_EQ(sheet.answerPages[p].title, "ANSWER SHEET  " + code + "  Subtraction");
        EXPECT_EQ(wrongAnswers(sheet.pages[p], sheet.answerPages[p], 5, 2, 2), Names{});
    }

    t.openActions(1);
    t.press("d", "<Week 1> will be deleted Y/N");
    t.press("y", "Are you sure Y/N");
    // The list held "Take away" before the deletion too, so seeing it does not prove that the row
    // is gone. The wait for "Week 1" to vanish does.
    t.press("y", "Take away");
    ASSERT_TRUE(s.waitForNoText("Week 1")) << s.screen();
    // The file follows the list when the list is left.
    EXPECT_EQ(readFormatsFile(formatsFile).size(), 2u);
    t.press("Escape", "Register");
    t.waitForMainBar();

    auto left = readFormatsFile(formatsFile);
    ASSERT_EQ(trimmedNames(left), Names{"Take away"});
    // Deleting the first format must carry the second over byte for byte, padding and unnamed
    // words included, not just its name.
    EXPECT_EQ(left[0].bytes, saved[1].bytes);
    EXPECT_FALSE(std::filesystem::exists(s.workingDirectory() / "TEMP.DAT"));

    t.exitProgram();
    EXPECT_EQ(s.exitStatus(), 0);
}

}  // namespace
