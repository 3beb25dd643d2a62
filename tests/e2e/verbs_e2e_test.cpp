// The command-line verbs through the real binary: a run printed from the
// menus and rebuilt from its page code, saved formats printed without the
// menus, the print log after a killed run and with damaged lines, and the
// refusals of wrong names, numbers and files.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "teacher_steps.h"
#include "tmux_session.h"
#include "verb_runs.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

class VerbsEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

struct Outcome {
    int status = 0;
    std::string output;  // stdout and stderr together
};

// Joins the streams with stdout first, whatever the order in which they were written, so a search
// in the output holds for either.
Outcome verb(const fs::path& directory, const std::vector<std::string>& arguments) {
    VerbRun run = runVerbIn(directory, arguments);
    return {run.status, run.out + run.err};
}

// The page code of page 1 of a worksheet file: "417" of "      417-1".
std::string firstCode(const fs::path& file) {
    std::vector<std::string> lines = crlfLines(readFile(file));
    // The code stands on the fourth line, after six blanks. A shorter file is reported by name
    // here, before lines[3] is read.
    if (lines.size() < 4) throw StepFailed("no page code in " + file.string());
    return lines[3].substr(6, 3);
}

// Prints a run through the menus, then rebuilds it from the code on its first page. The files are
// compared as bytes, so a reprint has to repeat problems, codes and layout exactly.
TEST_F(VerbsEndToEnd, ARunFromTheMenusIsReprintedByteForByteFromItsCode) {
    TmuxSession s;
    Teacher t(s);
    WorksheetPlan plan{"Subtraction", {2, 2}, {1, 1}, 5, 6};
    t.createWorksheet(plan);
    t.press("Enter", "Decimal places in answer");
    t.printToFile({1, 3, "run.txt"});
    t.waitFor("<F10> - save format");
    t.leaveSetUp(plan);
    t.exitProgram();

    const fs::path dir = s.workingDirectory();
    std::string code = firstCode(dir / "run.txt");
    Outcome again = verb(dir, {"reprint", code, "-o", "again.txt"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(readFile(dir / "again.txt"), readFile(dir / "run.txt"));

    // The answer key alone, as a teacher who lost it asks for it, from the
    // code on page 3.
    std::string original = readFile(dir / "run.txt");
    std::string third = crlfLines(original)[2 * 66 + 3].substr(6);
    Outcome key = verb(dir, {"reprint", third, "--answers", "-o", "key.txt"});
    ASSERT_EQ(key.status, 0) << key.output;
    // The search stops at the first answer title, so the tail from there is the whole answer part.
    // It starts with the two line ends before the title, and key.txt has to as well.
    std::size_t answers = original.find("\r\n\r\n      ANSWER SHEET");
    ASSERT_NE(answers, std::string::npos);
    EXPECT_EQ(readFile(dir / "key.txt"), original.substr(answers));
    EXPECT_EQ(logLines(dir).size(), 1u) << "a reprint is no new run";

    Outcome log = verb(dir, {"log"});
    EXPECT_EQ(log.status, 0);
    EXPECT_NE(log.output.find("Subtraction    3 pages  to file     " + code + "-1"),
              std::string::npos)
        << log.output;
}

TEST_F(VerbsEndToEnd, ASavedFormatIsPrintedToTextAndToThePrinterRoute) {
    TmuxSession s;
    const fs::path dir = s.workingDirectory();
    writeFormats(dir);
    Outcome listed = verb(dir, {"list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(
        listed.output.find("Week 1                Addition         4 x 5          2/2     1/2"),
        std::string::npos)
        << listed.output;

    Outcome printed = verb(dir, {"print", "Week", "--pages", "2", "--answers", "--answer-decimals",
                                 "2", "-o", "week.txt"});
    ASSERT_EQ(printed.status, 0) << printed.output;
    WorksheetFile sheet = readWorksheetFile(dir / "week.txt", 2, 5);
    ASSERT_EQ(sheet.answerPages.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        EXPECT_EQ(sheet.pages[p].code.substr(3), "-" + std::to_string(p + 1));
        EXPECT_EQ(sheet.answerPages[p].title,
                  "ANSWER SHEET  " + sheet.pages[p].code + "  Addition");
        EXPECT_EQ(wrongAnswers(sheet.pages[p], sheet.answerPages[p], 4, 2, 2),
                  std::vector<std::string>{});
    }
    EXPECT_EQ(printed.output,
              "Week 1: " + sheet.pages[0].code + " " + sheet.pages[1].code + " to week.txt\n");

    // Without -o the pages go to the printer, which runVerbIn points at printer.out in the folder.
    // The run before went to week.txt, so the 132 lines here are those of this run alone.
    Outcome share = verb(dir, {"print", "Sha", "--same", "--pages", "2"});
    ASSERT_EQ(share.status, 0) << share.output;
    std::vector<std::string> lines = crlfLines(readFile(dir / "printer.out"));
    ASSERT_EQ(lines.size(), 2u * 66);
    EXPECT_EQ(lines[2], "      ");
    for (std::size_t line = 5; line < 66; ++line) EXPECT_EQ(lines[line], lines[66 + line]) << line;
    EXPECT_EQ(logLines(dir).size(), 2u);
}

// Runs of blanks as one: pdftotext spaces the words of a line as it sees fit.
std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

bool havePdfTools() {
    std::string ignored;
    return runCommand({"pdfinfo", "-v"}, ignored) == 0 &&
           runCommand({"pdftotext", "-v"}, ignored) == 0;
}

TEST_F(VerbsEndToEnd, ASavedFormatAndAReprintGoToPdfByTheFileName) {
    if (!havePdfTools()) GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    TmuxSession s;
    const fs::path dir = s.workingDirectory();
    writeFormats(dir);
    Outcome printed = verb(dir, {"print", "Week", "--pages", "2", "--answers", "-o", "Week.PDF"});
    ASSERT_EQ(printed.status, 0) << printed.output;
    std::string info;
    ASSERT_EQ(runCommand({"pdfinfo", (dir / "Week.PDF").string()}, info), 0) << info;
    EXPECT_NE(info.find("Pages:           3"), std::string::npos)
        << "two worksheet sheets, the answers on one: " << info;

    std::string text;
    ASSERT_EQ(runCommand({"pdftotext", "-layout", (dir / "Week.PDF").string(), "-"}, text), 0);
    text = squeezed(text);
    // With a report such as "Week 1: 417-1 417-2 to Week.PDF" the colon is at 6, so the 11
    // characters from 8 are "417-1 417-2": the first code at 0, the second at 6, five characters
    // each.
    const std::string codes = printed.output.substr(printed.output.find(':') + 2, 11);
    const std::string first = codes.substr(0, 5);
    const std::string second = codes.substr(6, 5);
    std::size_t page1 = text.find(first);
    std::size_t page2 = text.find(second);
    std::size_t key1 = text.find("ANSWER SHEET " + first + " Addition");
    std::size_t key2 = text.find("ANSWER SHEET " + second + " Addition");
    EXPECT_NE(page1, std::string::npos) << text;
    EXPECT_LT(page1, page2);
    // Each code occurs again in its answer title, and find gives the first place. Were the second
    // code absent from the worksheets, page2 would lie in the second answer title, behind key1,
    // and this line would fail.
    EXPECT_LT(page2, key1);
    EXPECT_LT(key1, key2);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << "a sheet a worksheet page";

    // The same run rebuilt from its code as text holds the same problems.
    Outcome again = verb(dir, {"reprint", first.substr(0, 3), "-o", "again.pdf"});
    ASSERT_EQ(again.status, 0) << again.output;
    std::string againText;
    ASSERT_EQ(runCommand({"pdftotext", "-layout", (dir / "again.pdf").string(), "-"}, againText),
              0);
    EXPECT_EQ(squeezed(againText), text);
}

TEST_F(VerbsEndToEnd, AKilledRunCostsAtMostItsOwnRecord) {
    TmuxOptions options;
    // The program in the pane needs the printer set as well, since runVerbIn does so for its own
    // runs alone. The relative name leads to the same printer.out.
    options.environment = {{"SUMWELL_PRINTER", "printer.out"}};
    TmuxSession s(options);
    Teacher t(s);
    const fs::path dir = s.workingDirectory();
    writeFormats(dir);
    ASSERT_EQ(verb(dir, {"print", "Week", "-o", "first.txt"}).status, 0);

    // The terminal closed at the answer offer: the worksheet pages went to
    // the printer, and the run is logged as printed without its answers.
    WorksheetPlan plan{"Division", {1, 2}, {1, 1}, 4, 5};
    t.createWorksheet(plan);
    t.toDestination(1, 2);
    t.choosePrinter();
    // SIGHUP is what a program gets when its terminal closes. The log is read after waitForExit,
    // when the process can add nothing more to it.
    ASSERT_EQ(kill(s.processId(), SIGHUP), 0);
    ASSERT_TRUE(s.waitForExit());
    ASSERT_EQ(logLines(dir).size(), 2u);
    EXPECT_NE(readFile(dir / "printer.out").find("-2"), std::string::npos) << "two pages printed";
    EXPECT_NE(logLines(dir)[1].find("\"answersPrinted\":false"), std::string::npos)
        << logLines(dir)[1];
    const std::string codeField = "\"codes\":[\"";
    std::size_t codeAt = logLines(dir)[1].find(codeField);
    ASSERT_NE(codeAt, std::string::npos) << logLines(dir)[1];
    const std::string code = logLines(dir)[1].substr(codeAt + codeField.size(), 3);

    // A crash in the middle of writing a record leaves half a line.
    std::string whole = readFile(dir / "SUMWELL3.LOG");
    // The fragment has no line end, so the print that follows must put its record on a line of its
    // own; otherwise the two would merge into one damaged line. The temporary stream closes at the
    // end of the statement, before that print starts.
    std::ofstream(dir / "SUMWELL3.LOG", std::ios::binary | std::ios::trunc)
        << whole << whole.substr(0, whole.size() / 3);
    ASSERT_EQ(verb(dir, {"print", "Share", "-o", "after.txt"}).status, 0);

    Outcome log = verb(dir, {"log"});
    EXPECT_EQ(log.status, 0);
    EXPECT_NE(log.output.find("sumwell3: SUMWELL3.LOG: line 3 is damaged and skipped"),
              std::string::npos)
        << log.output << readFile(dir / "SUMWELL3.LOG");
    std::size_t division = log.output.find("Division");
    std::size_t addition = log.output.find("Addition");
    EXPECT_NE(division, std::string::npos) << log.output;
    EXPECT_LT(division, addition) << "newest first";

    // --run 1 settles beforehand which run is meant, should the newer one carry the same code.
    Outcome again = verb(dir, {"reprint", code, "--worksheet", "--run", "1", "-o", "again.txt"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(firstCode(dir / "again.txt"), code);
}

TEST_F(VerbsEndToEnd, TwoRunsWithOneCodeAreListedAndPicked) {
    TmuxSession s;
    const fs::path dir = s.workingDirectory();
    writeFormats(dir);
    ASSERT_EQ(verb(dir, {"print", "Week", "-o", "week.txt"}).status, 0);
    std::string record = logLines(dir).at(0);
    std::string older = record;
    // The key with its opening quote is 8 characters long and the date behind it 10. With nothing
    // else altered, both records carry the same code and the same problems.
    older.replace(older.find("\"date\":\"") + 8, 10, "2026-01-15");
    std::ofstream(dir / "SUMWELL3.LOG", std::ios::binary | std::ios::trunc) << older << '\n'
                                                                            << record << '\n';
    std::string code = firstCode(dir / "week.txt");

    Outcome both = verb(dir, {"reprint", code, "-o", "again.txt"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.output.find("2 runs carry the code " + code), std::string::npos) << both.output;
    // The older record comes first in the log but is run 2, as runs are numbered from the newest.
    EXPECT_NE(both.output.find("--run 2  2026-01-15"), std::string::npos) << both.output;
    EXPECT_NE(both.output.find("first problem: "), std::string::npos) << both.output;
    EXPECT_FALSE(fs::exists(dir / "again.txt"));

    // The date is given here in its other form, month first. The two records differ in nothing but
    // the date, so the older one rebuilds week.txt as well.
    ASSERT_EQ(verb(dir, {"reprint", code, "--date", "01-15-2026", "--worksheet", "-o", "again.txt"})
                  .status,
              0);
    EXPECT_EQ(readFile(dir / "again.txt"), readFile(dir / "week.txt"));
}

TEST_F(VerbsEndToEnd, WrongNamesNumbersAndFilesAreRefusedWithOneLine) {
    TmuxSession s;
    const fs::path dir = s.workingDirectory();
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // These run before writeFormats, while the folder has neither formats file nor log. A missing
    // log is no error for the log verb, which gives status 0, whereas reprint needs one and gives
    // 1.
    const std::vector<Case> beforeFormats{
        {{"list"}, 1, "no saved formats: SUMWELL3.DAT is not in"},
        {{"print", "Week"}, 1, "no saved formats: SUMWELL3.DAT is not in"},
        {{"log"}, 0, "no print runs yet"},
        {{"reprint", "417"}, 1, "no print log: SUMWELL3.LOG is not in"},
    };
    // The reprint cases expect status 2 although no log exists, where a well-formed reprint gives
    // 1: arguments are checked before the log is looked for. Names are matched by case, so "week"
    // does not find "Week 1".
    const std::vector<Case> withFormats{
        {{"print", "week"}, 1, "no saved format matches 'week'"},
        {{"print", "Week", "--pages", "6"}, 2, "--pages: 6 is not in range 1 to 5"},
        {{"print", "Week", "--pages", "two"}, 2, "--pages"},
        {{"print", "Week", "--answer-decimals", "3"},
         2,
         "--answer-decimals 3 is out of range: 'Week 1' allows 0 to 2"},
        {{"print", "Share", "--answer-decimals", "7"}, 2, "'Share' allows 0 to 6"},
        {{"print", "Week", "-o", "missing/dir/x.txt"},
         1,
         "cannot write missing/dir/x.txt: the folder is not there"},
        {{"print"}, 2, "NAME is required"},
        {{"print", "Week", "--colour"}, 2, "--colour"},
        {{"reprint", "41"}, 2, "'41' is no page code"},
        {{"reprint", "417", "--run", "0"}, 2, "--run"},
        {{"reprint", "417", "--worksheet", "--answers"}, 2, "--worksheet excludes --answers"},
        {{"reprint", "417", "--date", "tomorrow"}, 2, "'tomorrow' is no date"},
        {{"erase"}, 2, "unexpected argument 'erase'"},
    };
    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        Outcome outcome = verb(dir, c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        // The first line end has to be the last character, which means one line and no more. Empty
        // output would give npos on both sides, but the message check above has failed by then.
        EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1) << outcome.output;
    };
    for (const Case& c : beforeFormats) check(c);
    EXPECT_FALSE(fs::exists(dir / "SUMWELL3.DAT")) << "a verb creates no formats file";
    writeFormats(dir);
    for (const Case& c : withFormats) check(c);
    EXPECT_FALSE(fs::exists(dir / "SUMWELL3.LOG"));

    Outcome help = verb(dir, {"reprint", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("sumwell3 reprint 417-2 --answers -o key.txt"), std::string::npos);
}

TEST_F(VerbsEndToEnd, AnUnwritableLogNeverStopsARun) {
    TmuxSession s;
    const fs::path dir = s.workingDirectory();
    writeFormats(dir);
    // A folder under the log's name cannot be opened for writing by any user, root included, which
    // file permissions would not ensure.
    fs::create_directory(dir / "SUMWELL3.LOG");
    Outcome printed = verb(dir, {"print", "Week", "--answers", "-o", "week.txt"});
    EXPECT_EQ(printed.status, 0);
    EXPECT_NE(printed.output.find("this run is not in the print log"), std::string::npos)
        << printed.output;
    EXPECT_EQ(readWorksheetFile(dir / "week.txt", 1, 5).answerPages.size(), 1u);
}

}  // namespace
