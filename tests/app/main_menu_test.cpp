/*
 * Drives the main menu and the information screen with scripted keys and checks the frames they
 * present. Most menu tests go through runMenu, which adds the keys that leave the program; the
 * last presented frame then still shows the bar beneath the exit question, so the highlighted
 * title tells where the keys led. Tests that need an open pull-down let the script run dry instead
 * and catch KeyScriptExhausted. Recorder stands in for the functions behind the menu and notes
 * which one ran with which arguments, while the clock tests use a fixed time.
 */
#include "app/main_menu.h"

#include <cctype>

#include "shell/ui/screen_primitives.h"
#include "support/test_app.h"

namespace {

// These 77 characters put Worksheets at column 8 and Files at column 25; the other 3 columns of
// the row are not compared.
const std::string Bar =
    "       Worksheets       Files       Utilitys       Help       Register       ";

// Records which action ran with which arguments.
struct Recorder {
    std::vector<std::string> calls;
    // Read when the help action runs, not when actions() is called.
    SidewaysExit helpResult = SidewaysExit::None;

    // The lambdas hold a pointer to this Recorder, so it must stay in place and outlive the
    // actions it hands out.
    MainMenuActions actions() {
        MainMenuActions a;
        a.createWorksheet = [this](const std::string& op) { calls.push_back("create " + op); };
        a.browseFormats = [this] { calls.push_back("browse"); };
        a.printFormatList = [this] { calls.push_back("print list"); };
        a.fileUtility = [this](int mode) { calls.push_back("files " + std::to_string(mode)); };
        a.editHeaders = [this] { calls.push_back("headers"); };
        a.showCalendar = [this](int year, int month, const std::string& day) {
            calls.push_back("calendar " + std::to_string(year) + " " + std::to_string(month) +
                            " [" + day + "]");
        };
        a.printerFunction = [this] { calls.push_back("printer"); };
        a.installPrinter = [this] { calls.push_back("install"); };
        a.editCustomPrinter = [this] { calls.push_back("custom"); };
        a.showHelp = [this] {
            calls.push_back("help");
            return helpResult;
        };
        return a;
    }
};

// Runs the menu on the keys, then leaves it with Esc and "y".
void runMenu(TestApp& t, const std::vector<Key>& keys, const MainMenuActions& actions = {}) {
    for (const Key& key : keys) t.face.press(key);
    // The caller's keys must end on the bar. In an open pull-down this Esc would merely close it,
    // and the "y" would no longer answer the exit question.
    t.face.press({keys::Esc, "y"});
    runMainMenu(t.app, actions);
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

// The title highlighted on the bar as it was last shown.
std::string highlightedTitle(const ScreenBuffer& s) {
    std::string title;
    // Every cell of row 2 with background 4 is collected, so two titles lit at once would run
    // together and match neither name.
    for (int col = 1; col <= 80; ++col)
        if (s.at(2, col).bg == 4) title += static_cast<char>(s.at(2, col).ch);
    return title;
}

TEST(MainMenu, DrawsTitleRowBarClockAndHelpLine) {
    TestApp t;
    runMenu(t, {});
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_TRUE(textWithColours(s, 1, 31, " SUMWELL 3 v2.5 ", 3, 1));
    // The date fills columns 1 to 13 with its leading blank, the 17 blanks checked below reach
    // column 30, and the program title follows at 31.
    EXPECT_TRUE(textWithColours(s, 1, 1, " March 5 2026", 3, 1));
    EXPECT_TRUE(textWithColours(s, 1, 71, " 9:30 am ", 3, 1));
    EXPECT_TRUE(textWithColours(s, 1, 14, std::string(17, ' '), 3, 1));
    EXPECT_EQ(s.rowText(2).substr(0, 77), Bar);
    EXPECT_TRUE(textWithColours(s, 2, 8, "Worksheets", 7, 4));
    EXPECT_TRUE(textWithColours(s, 2, 18, "       Files", 0, 3));
    // Codes 27, 25 and 26 are the left, down and right arrows of code page 437.
    std::string arrows = {char(27), char(25), char(26)};
    EXPECT_TRUE(textWithColours(s, 25, 1,
                                "   <Esc> - exit" + std::string(12, ' ') + "Arrow keys (" + arrows +
                                    ") to move" + std::string(10, ' ') + "<Enter> - select   ",
                                7, 1));
    EXPECT_TRUE(textWithColours(s, 10, 1, std::string(80, ' '), 1, 7));
    EXPECT_FALSE(s.cursorVisible);
}

TEST(MainMenu, ArrowsOnTheBarWrapAtBothEnds) {
    TestApp t;
    runMenu(t, {keys::Left});
    EXPECT_EQ(highlightedTitle(t.face.lastPresented()), "Register");
    TestApp u;
    // Left wraps from Worksheets to Register; the three Rights then wrap to Worksheets and go on
    // to Files and Utilitys.
    runMenu(u, {keys::Left, keys::Right, keys::Right, keys::Right});
    EXPECT_EQ(highlightedTitle(u.face.lastPresented()), "Utilitys");
    TestApp v;
    // A letter, Up and F1 do nothing on the bar, so only the two Lefts count: Register, then Help.
    runMenu(v, {"x", keys::Up, keys::F1, keys::Left, keys::Left});
    EXPECT_EQ(highlightedTitle(v.face.lastPresented()), "Help");
}

TEST(MainMenu, RightInsideCreateClosesBothAndOnlyHighlightsFiles) {
    TestApp t;
    Recorder r;
    // The first Enter opens the Worksheets pull-down and the second opens Create on top of it.
    // Right must shut both without opening Files, otherwise the closing keys would not reach the
    // exit question.
    runMenu(t, {keys::Enter, keys::Enter, keys::Right}, r.actions());
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_EQ(highlightedTitle(s), "Files");
    EXPECT_TRUE(r.calls.empty());
    for (int row = 3; row <= 11; ++row)
        EXPECT_TRUE(textWithColours(s, row, 4, std::string(76, ' '), 0, 7)) << row;
}

TEST(MainMenu, EscInAPullDownKeepsTheTitle) {
    TestApp t;
    runMenu(t, {keys::Right, keys::Down, keys::Esc});
    EXPECT_EQ(highlightedTitle(t.face.lastPresented()), "Files");
    TestApp u;
    // One Esc has to leave both Create and Worksheets. If it closed Create alone, runMenu's own
    // Esc would be spent on Worksheets and the "y" would not end the menu.
    runMenu(u, {keys::Enter, "c", keys::Esc});
    EXPECT_EQ(highlightedTitle(u.face.lastPresented()), "Worksheets");
}

TEST(MainMenu, PullDownsOpenWhereTheyBelong) {
    TestApp t;
    t.face.press({keys::Enter, keys::Enter});
    // The menu stops at the moment it asks for a key that is not there, with the pull-downs still
    // on the screen.
    EXPECT_THROW(runMainMenu(t.app, {}), KeyScriptExhausted);
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_EQ(s.at(3, 8).ch, cp437::TopLeft);  // Worksheets
    EXPECT_EQ(s.at(7, 4).ch, cp437::TopLeft);  // Create
    // The highlighted entry has background 4 throughout, with its first letter in colour 0 and the
    // rest in 7.
    EXPECT_TRUE(textWithColours(s, 8, 6, "A", 0, 4));
    EXPECT_TRUE(textWithColours(s, 8, 7, "ddition      ", 7, 4));

    TestApp u;
    u.face.press({keys::Enter, "r"});
    EXPECT_THROW(runMainMenu(u.app, {}), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(u.face.lastPresented(), 4, 23, "Formats", 1, 3));
}

struct DispatchCase {
    std::vector<Key> keys;
    std::string call;
};

class MainMenuDispatch : public ::testing::TestWithParam<DispatchCase> {};

// Comparing with a list of one entry rules out a second call as well as a wrong one.
TEST_P(MainMenuDispatch, RunsTheChosenFunction) {
    const DispatchCase& c = GetParam();
    TestApp t;
    Recorder r;
    runMenu(t, c.keys, r.actions());
    EXPECT_EQ(r.calls, std::vector<std::string>{c.call});

    // Passing here means the chosen but unset action was skipped, not called: calling an empty
    // std::function would throw std::bad_function_call.
    TestApp empty;  // a function not plugged in returns to the bar at once
    runMenu(empty, c.keys);
}

// Entries can be picked with the arrows and Enter or by letter in either case. In the first row
// two Enters open Worksheets and Create, and three Downs go from Addition to Division. The
// calendar gets its year and month from the test clock and the day as two characters, so the 5th
// arrives as " 5".
INSTANTIATE_TEST_SUITE_P(
    , MainMenuDispatch,
    ::testing::Values(
        DispatchCase{{keys::Enter, keys::Enter, keys::Down, keys::Down, keys::Down, keys::Enter},
                     "create Division"},
        DispatchCase{{keys::Down, "C", "v"}, "create Variety"},
        DispatchCase{{keys::Enter, "R", keys::Enter}, "browse"},
        DispatchCase{{keys::Enter, keys::Down, keys::Enter, "p"}, "print list"},
        DispatchCase{{keys::Right, keys::Enter, keys::Down, keys::Enter}, "files 2"},
        DispatchCase{{keys::Right, keys::Enter, "d"}, "files 3"},
        DispatchCase{{keys::Right, keys::Right, keys::Enter, "h"}, "headers"},
        DispatchCase{{keys::Right, keys::Right, keys::Enter, "c"}, "calendar 2026 3 [ 5]"},
        DispatchCase{{keys::Right, keys::Right, keys::Enter, "p"}, "printer"},
        DispatchCase{{keys::Right, keys::Right, keys::Enter, keys::Up, keys::Up, keys::Enter},
                     "install"},
        DispatchCase{{keys::Right, keys::Right, keys::Enter, "E"}, "custom"},
        DispatchCase{{keys::Left, keys::Left, keys::Enter}, "help"}));

TEST(MainMenu, FunctionsReturnToAClearedWorkArea) {
    TestApp t;
    MainMenuActions actions;
    // The action leaves a mark in colours of its own near the lower right corner; after it returns
    // the menu must have wiped that cell back to 0 on 7.
    actions.editHeaders = [&] {
        t.console.setColor(7, 1);
        t.console.locate(23, 79);
        t.console.printText("X");
    };
    runMenu(t, {keys::Right, keys::Right, keys::Enter, "h"}, actions);
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_TRUE(textWithColours(s, 23, 79, " ", 0, 7));
    EXPECT_EQ(highlightedTitle(s), "Utilitys");
}

struct SidewaysCase {
    std::vector<Key> keys;
    // Only the rows that open Help use this value. Register shows the real information screen,
    // which takes its way out from the next key in the script.
    SidewaysExit helpResult;
    std::string title;
};

class MainMenuSideways : public ::testing::TestWithParam<SidewaysCase> {};

TEST_P(MainMenuSideways, HelpAndRegisterMoveTheTitle) {
    const SidewaysCase& c = GetParam();
    TestApp t;
    Recorder r;
    r.helpResult = c.helpResult;
    runMenu(t, c.keys, r.actions());
    EXPECT_EQ(highlightedTitle(t.face.lastPresented()), c.title);
}

// Two Lefts from Worksheets reach Help, so a result of Right lands on Register and Left on
// Utilitys. One Left reaches Register, from which Right wraps round to Worksheets.
INSTANTIATE_TEST_SUITE_P(
    , MainMenuSideways,
    ::testing::Values(
        SidewaysCase{{keys::Left, keys::Left, keys::Enter}, SidewaysExit::Right, "Register"},
        SidewaysCase{{keys::Left, keys::Left, keys::Enter}, SidewaysExit::Left, "Utilitys"},
        SidewaysCase{{keys::Left, keys::Left, keys::Enter}, SidewaysExit::None, "Help"},
        SidewaysCase{{keys::Left, keys::Enter, keys::Right}, SidewaysExit::None, "Worksheets"},
        SidewaysCase{{keys::Left, keys::Enter, keys::Left}, SidewaysExit::None, "Help"},
        SidewaysCase{{keys::Left, keys::Enter, keys::Esc}, SidewaysExit::None, "Register"},
        SidewaysCase{{keys::Enter, keys::Right}, SidewaysExit::None, "Files"},
        SidewaysCase{{keys::Enter, keys::Left}, SidewaysExit::None, "Register"}));

TEST(ExitQuestion, IgnoresOtherKeysAndNGoesBack) {
    TestApp t;
    t.face.press({keys::Esc, "a", keys::Enter, keys::Down, "n"});
    // The second Esc must go back like "n". If it were ignored, the question would swallow Right
    // too and the title would stay on Worksheets instead of Files.
    t.face.press({keys::Esc, keys::Esc, keys::Right});
    // "q" is ignored and the capital "Y" is accepted, so either case ends the program.
    t.face.press({keys::Esc, "q", "Y"});
    runMainMenu(t.app, {});
    EXPECT_EQ(t.face.keysLeft(), 0u);
    // The question as last shown, over the bar that Right moved on.
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_TRUE(textWithColours(s, 13, 31, "Exit program: Y/N ? ", 0, 3));
    EXPECT_EQ(s.at(12, 26).ch, cp437::TopLeft);
    EXPECT_EQ(s.at(14, 54).ch, cp437::BottomRight);
    EXPECT_EQ(highlightedTitle(s), "Files");
    // "Y" leaves a cleared white-on-black screen.
    EXPECT_TRUE(textWithColours(t.screen(), 13, 1, std::string(80, ' '), 7, 0));
    EXPECT_TRUE(textWithColours(t.screen(), 1, 1, std::string(80, ' '), 7, 0));
}

TEST(ExitQuestion, NClearsTheBoxAndItsShadow) {
    TestApp u;
    u.face.press({keys::Esc, "n"});
    EXPECT_THROW(runMainMenu(u.app, {}), KeyScriptExhausted);
    // The frame covers rows 12 to 14 and columns 26 to 54. The area checked goes one column and
    // two rows further, which takes in the shadow.
    for (int row = 12; row <= 16; ++row)
        EXPECT_TRUE(textWithColours(u.screen(), row, 26, std::string(30, ' '), 0, 7)) << row;
}

// Hour 0 becomes 12 am, 12 stays 12 pm and 13 becomes 1 pm; the seconds are dropped. The text is 9
// or 10 characters long, so from column 71 it ends at column 80 at the latest.
TEST(ClockText, TwelveHourClockWithLeadingBlank) {
    EXPECT_EQ(clockText("00:05:00"), " 12:05 am ");
    EXPECT_EQ(clockText("09:30:15"), " 9:30 am ");
    EXPECT_EQ(clockText("11:59:59"), " 11:59 am ");
    EXPECT_EQ(clockText("12:05:00"), " 12:05 pm ");
    EXPECT_EQ(clockText("13:05:00"), " 1:05 pm ");
    EXPECT_EQ(clockText("23:00:00"), " 11:00 pm ");
}

// The blank before the date on the title row is not part of this text.
TEST(DateText, MonthNameDayWithoutZeroAndYear) {
    EXPECT_EQ(spelledOutDate({2026, 3, 5}), "March 5 2026");
    EXPECT_EQ(spelledOutDate({1999, 1, 1}), "January 1 1999");
    EXPECT_EQ(spelledOutDate({2099, 12, 31}), "December 31 2099");
    EXPECT_EQ(spelledOutDate({2026, 9, 30}), "September 30 2026");
}

// A face on which the first timed wait comes back empty, as when the minute
// turns with no key pressed.
class MinuteTurnsFace : public TestConsoleFace {
  public:
    // Only a reference is kept, so the clock must outlive the face.
    explicit MinuteTurnsFace(FixedClock& clock) : clock_(clock) {}
    bool waitForKey(int timeoutMs) override {
        timeouts.push_back(timeoutMs);
        // The timeout is recorded first, so a size of 1 marks the first wait. It moves the clock
        // on a minute and reports no key, leaving the script untouched for later waits.
        if (timeouts.size() == 1) {
            clock_.advance(60);
            return false;
        }
        return TestConsoleFace::waitForKey(timeoutMs);
    }
    std::vector<int> timeouts;

  private:
    FixedClock& clock_;
};

TEST(MainMenu, SleepsUntilTheMinuteTurnsThenRedrawsTheClock) {
    TempDir dir;
    // At 12:59:15 there are 45 seconds left in the minute; the checks below allow up to one second
    // more. The 60 seconds added by the first wait give 13:00:15, shown as 1:00 pm.
    FixedClock clock(2026, 3, 5, 12, 59, 15);
    MinuteTurnsFace face(clock);
    Console console(face);
    TestPrinter printer;
    FileSystem files(dir.path());
    Random random;
    App app{console, printer, files, clock, random};
    face.press({keys::Esc, "y"});
    runMainMenu(app, {});
    // A second wait proves that the menu carried on after the timeout instead of treating it as a
    // key.
    ASSERT_GE(face.timeouts.size(), 2u);
    EXPECT_GE(face.timeouts[0], 45000);
    EXPECT_LE(face.timeouts[0], 46000);
    EXPECT_TRUE(textWithColours(face.lastPresented(), 1, 71, " 1:00 pm ", 3, 1));
}

TEST(InformationScreen, FirstPageLayout) {
    TestApp t;
    t.face.press(keys::Esc);
    EXPECT_EQ(showInformation(t.app), SidewaysExit::None);
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_EQ(s.at(3, 5).ch, cp437::TopLeft);
    EXPECT_EQ(s.at(19, 74).ch, cp437::BottomRight);
    EXPECT_EQ(s.at(3, 5).fg, 0);
    EXPECT_TRUE(textWithColours(s, 19, 7, " 1 of 2 ", 4, 7));
    // Codes 24 and 25 are the up and down arrows. Page 1 shows both, because Up leaves the screen
    // from there.
    EXPECT_TRUE(textWithColours(s, 19, 69, {' ', char(24), char(25), ' '}, 4, 7));
    EXPECT_TRUE(textWithColours(s, 25, 1, "   <Esc> - exit" + std::string(65, ' '), 7, 1));
    for (int row : {4, 5, 6, 16, 17, 18}) EXPECT_EQ(s.at(row, 6).fg, 0) << row;
    // Row 8 starts with a blank, so the colour of the middle block is read one column further in.
    EXPECT_EQ(s.at(8, 6).ch, ' ');
    for (int row = 8; row <= 14; ++row) EXPECT_EQ(s.at(row, 7).fg, 1) << row;
    for (int row = 4; row <= 18; ++row) {
        // The inside of the frame is 68 columns wide, from 6 to 73. Rows 7 and 15 must be the only
        // empty ones, and an overlong line would overwrite the border at column 74.
        bool blank = s.text(row, 6, 68) == std::string(68, ' ');
        EXPECT_EQ(blank, row == 7 || row == 15) << row;
        EXPECT_EQ(s.at(row, 74).ch, cp437::Vertical) << "text reaches the frame on row " << row;
    }
}

TEST(InformationScreen, SecondPageCoversTheUpperPartOnly) {
    TestApp t;
    t.face.press({keys::Down, keys::Esc});
    EXPECT_EQ(showInformation(t.app), SidewaysExit::None);
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_EQ(s.at(13, 5).ch, cp437::BottomLeft);
    EXPECT_TRUE(textWithColours(s, 19, 7, " 2 of 2 ", 4, 7));
    // The down arrow is gone, as there is no page after this one.
    EXPECT_TRUE(textWithColours(s, 19, 69, {' ', char(24), ' ', ' '}, 4, 7));
    EXPECT_NE(s.at(4, 6).ch, ' ');
    for (int row = 6; row <= 11; ++row) {
        EXPECT_EQ(s.at(row, 6).fg, 1) << row;
        EXPECT_EQ(s.at(row, 74).ch, cp437::Vertical) << row;
    }
    EXPECT_NE(s.text(16, 6, 20), std::string(20, ' '));  // page 1 still shows below
}

TEST(InformationScreen, PromisesNoContactThatDoesNotExist) {
    // Nobody stands behind an address, a registration or a reply.
    std::string pages;
    // The two scripts leave from page 1 and from page 2, so the last frame of each supplies a
    // different page.
    for (const std::vector<Key>& keys : {std::vector<Key>{keys::Esc}, {keys::Down, keys::Esc}}) {
        TestApp t;
        for (const Key& key : keys) t.face.press(key);
        EXPECT_EQ(showInformation(t.app), SidewaysExit::None);
        for (int row = 4; row <= 18; ++row) pages += t.face.lastPresented().text(row, 6, 68) + "\n";
    }
    // Lower case makes the search ignore case, so the phrases below must be written in lower case.
    // The cast is needed because std::tolower is undefined for negative char values.
    for (char& c : pages) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* promise : {"author", "send", "write to", "mail", "register it", "registered",
                                "contact", "address", "hear from"})
        EXPECT_EQ(pages.find(promise), std::string::npos) << promise << " in\n" << pages;
}

struct PagingCase {
    std::vector<Key> keys;
    SidewaysExit result;
};

class InformationPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(InformationPaging, KeysPageAndLeave) {
    const PagingCase& c = GetParam();
    TestApp t;
    for (const Key& key : c.keys) t.face.press(key);
    EXPECT_EQ(showInformation(t.app), c.result);
    // An empty script shows that no earlier key ended the screen.
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

// PgUp on page 1 and Down or PgDn on page 2 do nothing, while Up on page 1 leaves with None. In
// the row Down, PgUp, Up the second key returns to page 1 and the third leaves; had PgUp been
// ignored, Up would only have turned the page and the script would have run out.
INSTANTIATE_TEST_SUITE_P(
    , InformationPaging,
    ::testing::Values(
        PagingCase{{keys::Up}, SidewaysExit::None}, PagingCase{{keys::Right}, SidewaysExit::Right},
        PagingCase{{"x", keys::PgUp, keys::Enter, keys::Left}, SidewaysExit::Left},
        PagingCase{{keys::PgDn, keys::Down, keys::PgDn, "x", keys::Right}, SidewaysExit::Right},
        PagingCase{{keys::Down, keys::Left}, SidewaysExit::Left},
        PagingCase{{keys::Down, keys::PgUp, keys::Up}, SidewaysExit::None},
        PagingCase{{keys::Down, keys::Up, keys::Down, keys::Esc}, SidewaysExit::None}));

}  // namespace
