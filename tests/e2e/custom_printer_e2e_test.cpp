// A teacher whose printer is not in the database: names it, types its page
// set-up codes, installs it as "Custom", sees its function listed, and prints
// a worksheet that the printer receives after those codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/scratch_files.h"
#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

using namespace e2e;

namespace fs = std::filesystem;

// The folder a session runs in and, beside it, the file that stands in for the printer. The
// members are built in the order they are declared, so root must stay first: work and printer
// derive from it, and the constructor body already needs work.
struct PrinterRoom {
    PrinterRoom() { fs::create_directories(work); }
    TmuxOptions options() const {
        TmuxOptions options;
        options.workingDirectory = work;
        options.environment = {{"SUMWELL_PRINTER", printer.string()}};
        return options;
    }
    TempDir root;
    fs::path work = root / "work";
    fs::path printer = root / "printer.out";
};

// resize also cuts text longer than the width, so the result has exactly `width` characters either
// way.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// 23 characters; the first 15 are StoredName, which is what the program keeps.
const std::string LongName = "Classroom laser printer";
const std::string StoredName = "Classroom laser";
const std::string SetPageLine = "Set Page,27,69,27,38,108,54,54,80";
// The same eight codes as SetPageLine, as bytes: 27 is \x1b, 69 is E, 38 is &, 108 is l, 54 is 6
// and 80 is P. The literal is split after the first \x1b because E is a hex digit and would be
// read as part of the escape.
const std::string SetPageBytes =
    "\x1b"
    "E\x1b&l66P";

void editCustomCodes(Teacher& t, const fs::path& codes) {
    t.openTitle("Utilitys", "Headers");
    t.press("e", " Edit/Create Custom Printer ");
    t.waitFor("<Printer name");
    t.waitFor(" 1  of  1");
    t.replaceField(LongName);
    t.press("Enter", " 1  of  2");
    // The file is read while the editor is still open, so each Enter must store its entry at once.
    // An entry is 70 characters, padded with blanks and without a line end.
    EXPECT_EQ(readFile(codes), padded(StoredName, 70)) << "the name cut to 15 characters";

    t.press("Down", " 2  of  2");
    t.waitFor("<Add new function and codes");
    t.replaceField(SetPageLine);
    t.press("Enter", " 1  of  3");
    EXPECT_EQ(readFile(codes), padded(StoredName, 70) + padded(SetPageLine, 70));

    t.press("Escape", "Worksheets");
    t.waitForMainBar();
}

void installCustom(Teacher& t) {
    t.openTitle("Utilitys", "Headers");
    t.press("i", "Select Printer");
    t.session().typeText("c");
    // Throws where an ASSERT would merely leave this helper, so the test cannot go on with the
    // list still open.
    if (!t.session().waitForNoText("Select Printer")) throw StepFailed("the list stayed open");
    t.waitForMainBar();
}

// The installed printer's functions as the "Printer" entry lists them: the
// name heads the list, "Set Page" stands below it.
void expectFunctionList(Teacher& t) {
    t.openTitle("Utilitys", "Headers");
    t.press("p", "Set Page");
    std::vector<std::string> rows = t.session().screenLines();
    int titleRow = -1;
    int entryRow = -1;
    // Matches count from column 54 on, where the list's box stands; the same words further left
    // are passed over. Both rows start at -1, so a list that never showed fails the checks below.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        if (columnOf(row, StoredName) >= 54) titleRow = r;
        if (columnOf(row, "Set Page") >= 54) entryRow = r;
    }
    EXPECT_NE(titleRow, -1) << t.screen();
    EXPECT_EQ(entryRow, titleRow + 1) << t.screen();
    // "Classroom laser p" is how the uncut name would begin on the screen.
    EXPECT_EQ(t.screen().find(StoredName + " p"), std::string::npos)
        << "the name shows cut to 15 characters\n"
        << t.screen();
    t.session().sendKeys({"Escape"});
    if (!t.session().waitForNoText("Set Page")) throw StepFailed("the function list stayed open");
    t.waitForMainBar();
}

class CustomPrinterEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(CustomPrinterEndToEnd, TypedCodesAreInstalledListedAndSentBeforeThePage) {
    // Declared before the session, so it is destroyed after it and the folder outlives the program
    // running there.
    PrinterRoom room;
    TmuxSession s(room.options());
    Teacher t(s);
    t.waitForMainBar();

    editCustomCodes(t, room.work / "SUMWELL3.PRC");
    installCustom(t);
    // The installed file holds the same name and function as the custom codes, but as lines ended
    // by CR LF instead of padded entries.
    EXPECT_EQ(readFile(room.work / "SUMWELL3.PRN"), StoredName + "\r\n" + SetPageLine + "\r\n");
    expectFunctionList(t);

    const WorksheetPlan plan{"Addition", {1, 0, 1}, {1, 1}, 3, 3};
    t.createWorksheet(plan);
    t.toDestination(1, 1);
    t.choosePrinter();
    t.finishRun(false);
    t.leaveSetUp(plan);
    t.exitProgram();
    EXPECT_EQ(s.exitStatus(), 0);

    // Read after the program has exited, when nothing more can be added to the printer's file.
    std::string bytes = readFile(room.printer);
    ASSERT_EQ(bytes.substr(0, SetPageBytes.size() + 2), SetPageBytes + "\r\n")
        << "the codes, then the end of the page's first header line";
    // Cuts off the codes but keeps the line end behind them, so the blank first header line counts
    // towards the 66.
    std::vector<std::string> lines = crlfLines(bytes.substr(SetPageBytes.size()));
    EXPECT_EQ(lines.size(), 66u) << "one page and no answer sheet";
    ASSERT_GE(lines.size(), 5u);
    // The fourth line holds six blanks and the page code: a number from 100 to 999, then "-1" for
    // the first page.
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("      [1-9][0-9][0-9]-1"))) << lines[3];
}

}  // namespace
