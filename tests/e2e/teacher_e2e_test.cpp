// A teacher's session with the real program from start to exit: a heading
// with the date, a worksheet of every kind saved and printed with answers,
// one reprinted from the list, the list renamed, sorted, thinned and printed,
// the formats backed up to a drive, deleted and loaded back, help and the
// calendar looked at. The files are checked after every step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_files.h"
#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

using namespace e2e;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The classroom: the program's directory, drive A and the printer's file.
struct Classroom {
    Classroom() {
        fs::create_directories(work);
        fs::create_directories(driveA);
    }
    TmuxOptions options() const {
        TmuxOptions options;
        options.workingDirectory = work;
        options.environment = {{"SUMWELL_PRINTER", printer.string()},
                               {"SUMWELL_DRIVE_A", driveA.string()}};
        return options;
    }
    TempDir root;
    fs::path work = root / "work";
    fs::path driveA = root / "a";
    fs::path printer = root / "printer.out";
};

class TeacherEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

struct Kind {
    WorksheetPlan plan;
    std::string name;
    PrintPlan print;
};

// One worksheet of each kind; their answer decimals are the largest each
// allows, so that every answer is exact.
const std::vector<Kind> Kinds{
    {{"Addition", {1, 1, 2}, {1, 1, 2}, 4, 5}, "Add three", {2, 2, "add.txt"}},
    {{"Subtraction", {2, 2}, {1, 1}, 5, 6}, "Take away", {1, 1, "sub.txt"}},
    {{"Multiplication", {2, 1}, {1, 1}, 4, 5, 1}, "Times", {2, 1, "mul.txt"}},
    {{"Division", {1, 2}, {1, 1}, 4, 5}, "Share", {2, 1, "div.txt"}},
    {{"Variety", {2, 2}, {1, 1}, 4, 5, 3}, "Mixed", {1, 2, "mix.txt"}},
};

// Every worksheet page carries the heading with today's date and a code;
// every answer page repeats the code of its worksheet page, and its answers
// are those of the page's problems.
void expectWorksheetFile(const fs::path& file, const Kind& kind, const std::string& heading) {
    SCOPED_TRACE(file.filename().string());
    const WorksheetPlan& plan = kind.plan;
    WorksheetFile sheet = readWorksheetFile(file, kind.print.pages, plan.down);
    ASSERT_EQ(sheet.answerPages.size(),
              static_cast<std::size_t>(kind.print.answers ? kind.print.pages : 0));
    for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const WorksheetPage& page = sheet.pages[p];
        EXPECT_EQ(page.heading, heading);
        EXPECT_EQ(page.code.substr(3), "-" + std::to_string(p + 1)) << page.code;
        if (sheet.answerPages.empty()) continue;
        EXPECT_EQ(sheet.answerPages[p].title, "ANSWER SHEET  " + page.code + "  " + plan.operation);
        int decimals = kind.print.answerDecimals;
        if (plan.operation == "Division")
            EXPECT_EQ(wrongQuotients(page, sheet.answerPages[p], plan.digits.back(), decimals),
                      Names{});
        else
            EXPECT_EQ(wrongAnswers(page, sheet.answerPages[p], plan.across,
                                   static_cast<int>(plan.digits.size()), decimals),
                      Names{});
    }
}

void setHeadings(Teacher& t) {
    t.openTitle("Utilitys", "Headers");
    t.press("h", "Edit/Create Header");
    t.waitFor(" 1  of  1");
    t.replaceField("Room 12 - Decimals");
    t.press("Enter", " 1  of  2");
    t.press("Down", " 2  of  2");
    t.press("F1", "<@DATE----|");
    t.type("  Mrs Smith", "<@DATE----|  Mrs Smith");
    t.press("Enter", " 1  of  3");
    t.press("Down", " 2  of  3");
    t.press("F5", "<@DATE----|  Mrs Smith");
    t.waitFor("ACTIVE HEADER");
    t.press("Escape", "Register");
    t.waitForMainBar();
}

// The formats list shows these names, top to bottom.
void expectListed(Teacher& t, const Names& names) {
    std::string screen = t.screen();
    std::size_t at = 0;
    for (const std::string& name : names) {
        std::size_t found = screen.find("│ " + padded(name, 20), at);
        EXPECT_NE(found, std::string::npos) << name << " in order on\n" << screen;
        if (found != std::string::npos) at = found;
    }
}

// The help book that comes with the program, beside the binary.
struct HelpBook {
    std::string text = readFile(TmuxSession::binary().parent_path() / "SUMWELL3.HLP");

    // The first page of the index topic whose hot key is `key`.
    int topicPage(char key) const {
        std::istringstream lines(text.substr(0, 353));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line) && !line.empty() && line[0] != '*' && line[0] != ' ') {
            std::size_t mark = line.find('^');
            if (mark == std::string::npos || std::tolower(line[mark + 1]) != key) continue;
            bool twoDigits = std::isdigit(line[1]) && std::stoi(line.substr(0, 2)) > 9;
            return std::stoi(line.substr(0, twoDigits ? 2 : 1));
        }
        throw StepFailed(std::string("no help topic with the hot key ") + key);
    }
    // The first line of a page as the viewer shows it.
    std::string firstLine(int page) const {
        std::size_t start = 353 + 1314 * static_cast<std::size_t>(page - 1);
        std::string line = text.substr(start, text.find("\r\n", start) - start);
        if (!line.empty() && line[0] == '@') line.erase(0, 3);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }
};

TEST_F(TeacherEndToEnd, AWholeSessionFromHeadingToExit) {
    Classroom room;
    TmuxSession s(room.options());
    Teacher t(s);
    const std::string today = todaysDate();
    const fs::path formats = room.work / "SUMWELL3.DAT";
    t.waitForMainBar();

    setHeadings(t);
    {
        std::string headers = readFile(room.work / "SUMWELL3.HDR");
        ASSERT_EQ(headers.size(), 2u * 70);
        EXPECT_EQ(headers.substr(0, 70), padded("@DATE----|  Mrs Smith", 70));
        EXPECT_EQ(headers.substr(70, 70), padded("Room 12 - Decimals", 70));
    }
    // The date, one blank, then the record from its 11th character.
    const std::string heading = today + "   Mrs Smith";

    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.plan.operation);
        t.createWorksheet(kind.plan);
        t.saveFormat(kind.name);
        // Each save is in the file at once, after the ones before it.
        Names names = trimmedNames(readFormatsFile(formats));
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), kind.name);
        EXPECT_EQ(names.size(), static_cast<std::size_t>(&kind - Kinds.data() + 1));
        t.press("Enter", "Decimal places in answer");
        t.printToFile(kind.print);
        t.waitFor("<F10> - save format");
        t.leaveSetUp(kind.plan);
        expectWorksheetFile(room.work / kind.print.fileName, kind, heading);
    }
    ASSERT_EQ(trimmedNames(readFormatsFile(formats)),
              (Names{"Add three", "Take away", "Times", "Share", "Mixed"}));
    auto saved = readFormatsFile(formats);
    EXPECT_EQ(saved[0].word(41), 1) << "middle digits of the three-number Addition";
    EXPECT_EQ(saved[2].word(41), 1) << "Multiplication: top digits >= bottom";
    EXPECT_EQ(saved[4].word(41), 3) << "Variety: the mix";

    // Reprinted from the list, over the file of the first print.
    t.openFormatsList();
    expectListed(t, {"Add three", "Take away", "Times", "Share", "Mixed"});
    t.openActions(3);
    t.press("v", "<Enter> - print worksheets");
    t.press("Enter", "Decimal places in answer");
    // This time without answers: the new file holds the worksheet pages only.
    Kind reprint = Kinds[2];
    reprint.print.overwrite = true;
    reprint.print.answers = false;
    t.printToFile(reprint.print);
    t.waitFor("Arrow keys (↓ ↑) to move");
    expectWorksheetFile(room.work / "mul.txt", reprint, heading);

    t.openActions(4);
    t.press("r", "<Share");
    t.replaceField("Division 1");
    t.press("Enter", "<Share> will be changed to <Division 1> Y/N");
    t.press("y", "Division 1");
    t.openActions(1);
    t.press("s", "Sort by");
    t.press("n", "List will be sorted by <Name> Y/N");
    t.press("y", "Arrow keys (↓ ↑) to move");
    expectListed(t, {"Add three", "Division 1", "Mixed", "Take away", "Times"});
    t.openActions(3);
    t.press("d", "<Mixed> will be deleted Y/N");
    t.press("y", "Are you sure Y/N");
    t.press("y", "Arrow keys (↓ ↑) to move");
    ASSERT_TRUE(s.waitForNoText("Mixed")) << s.screen();
    t.press("Escape", "Register");
    t.waitForMainBar();

    auto changed = readFormatsFile(formats);
    ASSERT_EQ(trimmedNames(changed), (Names{"Add three", "Division 1", "Take away", "Times"}));
    EXPECT_EQ(changed[1].bytes.substr(20), saved[3].bytes.substr(20))
        << "a rename changes the name only";

    // The list on the printer.
    t.openTitle("Worksheets", "Recall");
    t.press("r", "Print list");
    t.press("p", "List of formats will be printed Y/N");
    t.press("y", "Register");
    t.waitForMainBar();
    {
        std::string whole = readFile(room.printer);
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(whole.back(), '\f') << "the list ends its page";
        std::string all;
        for (const std::string& line : crlfLines(whole.substr(0, whole.size() - 1)))
            all += line + "\n";
        EXPECT_NE(all.find("    " + today + "                  SAVED FORMATS\n"), std::string::npos)
            << all;
        for (const auto& [name, type] :
             {std::pair{"Add three", 'A'}, {"Division 1", 'D'}, {"Take away", 'S'}, {"Times", 'M'}})
            EXPECT_NE(all.find("   " + padded(name, 20) + "  " + type + " "), std::string::npos)
                << name << "\n"
                << all;
        EXPECT_EQ(all.find("Mixed"), std::string::npos);
    }

    // Backed up to drive A, deleted, and loaded back.
    t.openTitle("Files", "Backup");
    t.press("b", "File type");
    t.press("f", "Backup SUMWELL3.DAT to which drive ?");
    t.press("a", "SUMWELL3.DAT will be copied to drive A: Y/N");
    t.press("y", "Register");
    t.waitForMainBar();
    const std::string backedUp = readFile(formats);
    EXPECT_EQ(readFile(room.driveA / "SUMWELL3.DAT"), backedUp);

    t.openTitle("Files", "Backup");
    t.press("d", "File type");
    t.press("f", "SUMWELL3.DAT will be deleted: Y/N");
    t.press("y", "Register");
    t.waitForMainBar();
    EXPECT_EQ(readFile(formats), "") << "the reload finds no file and starts an empty one";
    t.openFormatsList();
    t.waitFor("No saved formats");
    t.press("Escape", "Register");
    t.waitForMainBar();

    t.openTitle("Files", "Backup");
    t.press("l", "File type");
    t.press("f", "Load SUMWELL3.DAT from which drive ?");
    t.press("a", "SUMWELL3.DAT will be copied from drive A: Y/N");
    t.press("y", "Register");
    t.waitForMainBar();
    EXPECT_EQ(readFile(formats), backedUp);
    t.openFormatsList();
    expectListed(t, {"Add three", "Division 1", "Take away", "Times"});
    t.press("Escape", "Register");
    t.waitForMainBar();

    // Help on saved formats, one page on, and back out.
    HelpBook help;
    int page = help.topicPage('f');
    t.openTitle("Help", "Help Index");
    t.press("f", help.firstLine(page));
    t.press("PageDown", help.firstLine(page + 1));
    t.press("Escape", "Help Index");
    t.press("Escape", "Register");
    t.waitForMainBar();

    // This month, today in cyan on blue.
    t.openTitle("Utilitys", "Headers");
    t.press("c", "<S> - select new year or month");
    std::string day = std::to_string(std::stoi(today.substr(3, 2)));
    if (day.size() == 1) day = " " + day;
    EXPECT_NE(s.screenWithColours().find(colours(3, 1) + day), std::string::npos)
        << s.screenWithColours();
    t.press("Escape", "Register");
    t.waitForMainBar();

    t.exitProgram();
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_FALSE(fs::exists(room.work / "TEMP.DAT"));
}

}  // namespace
