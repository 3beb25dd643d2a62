// The real binary in a real terminal: start, the main menu's first keys, the
// way out, and the terminal given back in order however the program ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

class TerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

// Once the program has ended, the pane must be back on the normal screen
// with the cursor keys in normal mode. (tmux hides the cursor of a dead pane,
// so only a live shell can show that the cursor came back.)
void expectTerminalRestored(const TmuxSession& s) {
    EXPECT_EQ(s.paneFormat("#{alternate_on}"), "0");
    EXPECT_EQ(s.paneFormat("#{keypad_cursor_flag}"), "0");
}

TEST_F(TerminalTest, MainMenuOpensClosesAndExits) {
    TmuxSession s;
    ASSERT_TRUE(s.waitForText("Register")) << s.screen();
    auto lines = s.screenLines();
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(lines[0].substr(30, 16), " SUMWELL 3 v2.5 ");
    EXPECT_NE(
        lines[1].find("       Worksheets       Files       Utilitys       Help       Register"),
        std::string::npos);
    EXPECT_NE(lines[24].find("<Esc> - exit"), std::string::npos);
    // Colour pairs reach the terminal: the current title is white on red.
    EXPECT_NE(s.screenWithColours().find("\x1b[37m\x1b[41mWorksheets"), std::string::npos)
        << s.screenWithColours();

    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Recall")) << s.screen();
    EXPECT_NE(s.screen().find("Create"), std::string::npos);

    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForNoText("Recall")) << s.screen();

    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("Exit program: Y/N ?")) << s.screen();
    s.typeText("y");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);
    expectTerminalRestored(s);
}

TEST_F(TerminalTest, UnknownSequencesAndAltKeysAreNotEsc) {
    TmuxSession s;
    ASSERT_TRUE(s.waitForText("Register")) << s.screen();
    // Right arrow as a terminal in normal cursor mode sends it.
    s.sendHex("1b5b43");
    ASSERT_TRUE(s.waitForColouredText("\x1b[37m\x1b[41mFiles")) << s.screenWithColours();
    // A sequence no terminal description knows, and Alt-x: neither may act
    // as the Esc that would open the exit question.
    for (const char* bytes : {"1b5b39397e", "1b78"}) {
        SCOPED_TRACE(bytes);
        s.sendHex(bytes);
        s.sendKeys({"Enter"});
        ASSERT_TRUE(s.waitForText("Backup")) << s.screen();
        EXPECT_EQ(s.screen().find("Exit program"), std::string::npos);
        s.sendKeys({"Escape"});
        ASSERT_TRUE(s.waitForNoText("Backup")) << s.screen();
    }
}

TEST_F(TerminalTest, TooSmallTerminalShowsMessageAndIgnoresKeys) {
    TmuxSession s;
    ASSERT_TRUE(s.waitForText("Register")) << s.screen();
    s.resize(60, 20);
    ASSERT_TRUE(s.waitForText("SUMWELL 3 needs a terminal of at least 80 x 25 - now 60x20"))
        << s.screen();
    s.sendKeys({"Enter"});
    s.resize(80, 25);
    ASSERT_TRUE(s.waitForNoText("needs a terminal")) << s.screen();
    ASSERT_TRUE(s.waitForText("Register")) << s.screen();
    EXPECT_EQ(s.screen().find("Recall"), std::string::npos) << "a key leaked through";
    s.sendKeys({"Enter"});
    EXPECT_TRUE(s.waitForText("Recall")) << s.screen();
}

TEST_F(TerminalTest, StartedTooSmallTheMenuAppearsOnceTheTerminalGrows) {
    TmuxOptions options;
    options.width = 60;
    options.height = 20;
    TmuxSession s(options);
    ASSERT_TRUE(s.waitForText("SUMWELL 3 needs a terminal of at least 80 x 25 - now 60x20"))
        << s.screen();
    s.resize(80, 25);
    ASSERT_TRUE(s.waitForText("Register")) << s.screen();
    EXPECT_NE(s.screen().find(" SUMWELL 3 v2.5 "), std::string::npos) << s.screen();
}

TEST_F(TerminalTest, SignalsEndTheProgramWithTheTerminalRestored) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(strsignal(signal));
        TmuxSession s;
        ASSERT_TRUE(s.waitForText("Register")) << s.screen();
        ASSERT_EQ(kill(s.processId(), signal), 0);
        ASSERT_TRUE(s.waitForExit()) << s.screen();
        EXPECT_EQ(s.exitSignal(), signal);
        expectTerminalRestored(s);
    }
}

TEST_F(TerminalTest, CtrlZStopsTheJobAndFgRedrawsTheScreen) {
    TmuxOptions shell;
    shell.command = {"bash", "--norc", "--noprofile", "-i"};
    shell.environment = {{"PS1", "prompt$ "}};
    TmuxSession s(shell);
    ASSERT_TRUE(s.waitForText("prompt$")) << s.screen();
    s.typeText(TmuxSession::binary().string());
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Register")) << s.screen();

    s.sendKeys({"C-z"});
    ASSERT_TRUE(s.waitForText("Stopped")) << s.screen();
    EXPECT_EQ(s.paneFormat("#{alternate_on}"), "0");
    s.typeText("fg");
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Register")) << s.screen();
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Recall")) << s.screen();

    // One at a time: the menu discards keys typed ahead.
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForNoText("Recall")) << s.screen();
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("Exit program: Y/N ?")) << s.screen();
    s.typeText("Y");
    ASSERT_TRUE(s.waitForNoText("Register")) << s.screen();
    EXPECT_TRUE(s.waitForText("prompt$")) << s.screen();
    expectTerminalRestored(s);
    EXPECT_EQ(s.paneFormat("#{cursor_flag}"), "1");
}

// The menus hide the cursor; an editing field must show it again on every
// terminal type a user may have, including those whose "very visible" string
// does not undo a hidden cursor.
TEST_F(TerminalTest, EditingFieldShowsTheCursorOnEveryTerminalType) {
    for (const char* term : {"screen", "screen-256color", "tmux-256color", "xterm-256color"}) {
        SCOPED_TRACE(term);
        TmuxOptions options;
        options.terminalType = term;
        TmuxSession s(options);
        ASSERT_TRUE(s.waitForText("Register")) << s.screen();
        EXPECT_EQ(s.paneFormat("#{cursor_flag}"), "0");
        s.sendKeys({"Right"});
        ASSERT_TRUE(s.waitForColouredText("\x1b[37m\x1b[41mFiles")) << s.screenWithColours();
        s.sendKeys({"Enter"});
        ASSERT_TRUE(s.waitForText("Backup")) << s.screen();
        s.sendKeys({"Enter"});
        ASSERT_TRUE(s.waitForText("ser selected")) << s.screen();
        s.sendKeys({"Up"});
        s.sendKeys({"Enter"});
        ASSERT_TRUE(s.waitForText("FILENAME.EXT")) << s.screen();
        EXPECT_EQ(s.paneFormat("#{cursor_flag}"), "1") << s.screen();
    }
}

// In a locale whose character set has no block glyph, a shadow is still a
// band of dark cells, never a row of stand-in characters.
TEST_F(TerminalTest, ShadowsAreDarkCellsInALocaleWithoutTheBlockGlyph) {
    TmuxOptions options;
    options.environment = {{"LC_ALL", "C"}};
    TmuxSession s(options);
    ASSERT_TRUE(s.waitForText("Register")) << s.screen();
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("Exit program: Y/N ?")) << s.screen();
    std::vector<std::string> lines = s.screenLines();
    ASSERT_GE(lines.size(), 16u);
    // The exit question's box: rows 12 to 14, shadow on column 55 and row 15.
    for (std::size_t row = 11; row <= 14; ++row) {
        EXPECT_EQ(lines[row].find('#'), std::string::npos) << s.screen();
        EXPECT_EQ(lines[row].find('0'), std::string::npos) << s.screen();
    }
    EXPECT_NE(s.screenWithColours().find("\x1b[40m"), std::string::npos) << s.screenWithColours();
}

TEST_F(TerminalTest, TerminalsWithoutCursorAddressingAreRefused) {
    struct Case {
        const char* term;
        const char* message;
    };
    for (const Case& c : {Case{"dumb", "cannot move the cursor"},
                          Case{"no-such-terminal", "unknown terminal type"}}) {
        SCOPED_TRACE(c.term);
        // tmux forgets a dead pane's output, so the message goes to a file.
        TmuxOptions options;
        options.command = {"sh", "-c", std::string("TERM=") + c.term + " \"$0\" 2>err",
                           TmuxSession::binary().string()};
        TmuxSession s(options);
        ASSERT_TRUE(s.waitForExit()) << s.screen();
        EXPECT_EQ(s.exitStatus(), 1);
        std::string message;
        std::getline(std::ifstream(s.workingDirectory() / "err"), message);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(CommandLine, AnswersAndRefusals) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* output;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: sumwell3"},
        {{"--version"}, 0, "sumwell3 "},
        {{"--frobnicate"}, 2, "unexpected argument '--frobnicate'"},
        {{"--help", "extra"}, 2, "unexpected argument"},
        // No terminal on stdin and stdout: a message, never a wait.
        {{}, 1, "must be a terminal"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{TmuxSession::binary().string()};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
        std::string output;
        EXPECT_EQ(runCommand(argv, output), c.status);
        EXPECT_NE(output.find(c.output), std::string::npos) << output;
    }
}

}  // namespace

namespace {
// SIGTERM while a printer command takes its time over a job: the program
// stops the command, gives the terminal back and ends by the signal, without
// waiting out the command or the job's time limit.
TEST(PrinterCommandSignal, SigtermDuringASlowCommandEndsAtOnce) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("sumwell-slow-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    {
        std::ofstream prn(work / "SUMWELL3.PRN", std::ios::binary);
        prn << "Laser\r\nBold,27,69\r\n";
    }
    TmuxOptions options;
    options.workingDirectory = work;
    options.environment = {{"SUMWELL_PRINTER", "|touch started; sleep 60; cat >/dev/null"}};
    {
        TmuxSession s(options);
        e2e::Teacher t(s);
        t.waitForMainBar();
        t.openTitle("Utilitys", "Headers");
        t.press("p", "Bold");
        s.sendKeys({"Enter"});
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(work / "started") &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(work / "started")) << s.screen();
        ASSERT_EQ(kill(s.processId(), SIGTERM), 0);
        // Far less than the command's minute or the job's 30 seconds.
        ASSERT_TRUE(s.waitForExit(std::chrono::seconds(10))) << s.screen();
        EXPECT_EQ(s.exitSignal(), SIGTERM);
        expectTerminalRestored(s);
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
}
}  // namespace
