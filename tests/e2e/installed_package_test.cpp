// The installed package as a teacher meets it: a shell in an empty folder,
// `sumwell3` typed at its prompt. The menus find their help text and printer
// list where the package put them, a worksheet format is saved, and the
// command line lists it and prints it to a PDF with the installed renderer.
//
// Run by tools/check_package.sh with the package installed and
// SUMWELL_BINARY naming the installed program; the suite leaves it out,
// since it needs the package on the machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The shell's prompt as tmux shows it, without the blank after it.
constexpr const char* Prompt = "teacher$";

// Types a command line at the shell's prompt and waits for `expect`.
void atPrompt(Teacher& t, const std::string& command, std::string_view expect) {
    t.type(command, command);
    t.press("Enter", expect);
}

TEST(InstalledPackage, ATeacherWorksInAnEmptyFolder) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path installed = TmuxSession::binary();
    std::string found;
    ASSERT_EQ(runCommand({"sh", "-c", "command -v sumwell3"}, found), 0);
    ASSERT_EQ(found, installed.string() + "\n") << "sumwell3 on the PATH is not the package's";
    // Nothing of the program's beside it: help and printers come from the data folder.
    ASSERT_FALSE(fs::exists(installed.parent_path() / "SUMWELL3.HLP"));

    TmuxOptions options;
    options.command = {"bash", "--noprofile", "--norc"};
    options.environment = {{"PS1", std::string(Prompt) + " "}};
    TmuxSession s(options);
    const fs::path folder = s.workingDirectory();
    ASSERT_TRUE(fs::is_empty(folder));
    Teacher t(s);
    t.waitFor(Prompt);

    atPrompt(t, "sumwell3", " SUMWELL 3 v2.5 ");
    t.waitForMainBar();
    t.useShippedFiles();

    const WorksheetPlan plan{"Addition", {2, 0, 2}, {1, 2}, 4, 5};
    t.createWorksheet(plan);
    t.saveFormat("Week 1");
    t.leaveSetUp(plan);
    t.press("Escape", "Exit program: Y/N ?");
    t.type("y", Prompt);
    EXPECT_EQ(crlfLines(readFile(folder / "SUMWELL3.PRN")).at(0), "ESC/P printer");

    atPrompt(t, "sumwell3 list; echo listed $?", "listed 0");
    EXPECT_NE(t.screen().find("Week 1                Addition"), std::string::npos) << t.screen();
    atPrompt(t, "sumwell3 print Week -o sheet.pdf; echo printed $?", "printed 0");
    const std::size_t said = t.screen().find("Week 1: ");
    ASSERT_NE(said, std::string::npos) << t.screen();
    const std::string code = t.screen().substr(said + 8, 5);

    std::string info;
    ASSERT_EQ(runCommand({"pdfinfo", (folder / "sheet.pdf").string()}, info), 0) << info;
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    std::string text;
    ASSERT_EQ(runCommand({"pdftotext", (folder / "sheet.pdf").string(), "-"}, text), 0);
    EXPECT_NE(text.find(code), std::string::npos) << code << " not on the page:\n" << text;
    s.typeText("exit\n");
    EXPECT_TRUE(s.waitForExit());
}

}  // namespace
