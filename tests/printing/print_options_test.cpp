/*
 * Drives the print options screen with scripted keys and checks what it shows, prints and writes
 * to a file. A test queues its keys with press() and then calls run(); the keys are taken in
 * order. When the screen asks for a key and none is left, KeyScriptExhausted is thrown and the
 * screen stays as it stood, which is how tests look at a prompt or list that is still open. Tests
 * whose keys lead to the end of the visit return normally and check the output and the cleared
 * areas.
 */
#include "printing/print_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_run_support.h"
#include "printing/page_builder.h"
#include "printing/page_text.h"
#include "printing/problem_generator.h"
#include "shell/base/key.h"
#include "support/test_app.h"

using namespace printtest;

namespace {

// Each object has its own app, with its own screen, printer, directory and key queue, so cases in
// a loop can't affect each other. Tests may change `format` until run() is called.
struct Options {
    TestApp t;
    WorksheetFormat format;

    explicit Options(Operation operation = Operation::Addition) : format(smallFormat(operation)) {}
    void press(std::initializer_list<Key> keys) { t.face.press(keys); }
    void run(Origin origin = Origin::Setup) { printOptions(t.app, format, origin); }
    // Searches row by row, so a text that runs over the end of a row is not found.
    bool onScreen(const std::string& text) const {
        for (int r = 1; r <= 25; ++r)
            if (t.row(r).find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> printed() { return splitCrlfLines(t.printer.bytes); }
};

// Help lines fill row 25 exactly, so both must be 80 characters long; the test of the menu checks
// that before it compares them.
const std::string stackedHelp =
    "   <Esc> - exit      <L> - Line type       <A> - Alignment      "
    "<M> - Printer   ";
// Division has no alignment to choose, so <A> is missing and the other entries are spread out.
const std::string divisionHelp =
    "   <Esc> - exit                 <L> - Line type                 "
    "<M> - Printer   ";

TEST(PrintOptions, PageCountPromptTakesOnlyOneToFive) {
    struct Case {
        Origin origin;
        int row, column;
    } cases[] = {{Origin::Setup, 23, 22}, {Origin::Browser, 21, 37}};
    for (const Case& c : cases) {
        Options o;
        // None of these keys is taken, so the script runs out with the prompt still open.
        o.press({"0", "6", "x", keys::Esc, keys::F1});
        EXPECT_THROW(o.run(c.origin), KeyScriptExhausted);
        const std::string prompt = "Number of pages to print (1 to 5) ";
        EXPECT_TRUE(textWithColours(o.t.screen(), c.row, c.column, prompt, 0, 7));
        EXPECT_TRUE(o.t.screen().cursorVisible);
        // The prompt is 34 characters long with its last blank, so the cursor waits right behind
        // it: at column 56 in Setup and 71 in Browser.
        EXPECT_EQ(o.t.console.cursorColumn(), c.column + 34);
        // The search tells capitals from small letters, so the "print" of the prompt doesn't
        // count.
        EXPECT_FALSE(o.onScreen("Print")) << "no page count was taken";

        // The first visit was broken off by the exception, so the accepted key is tried on a new
        // one.
        Options three;
        three.press({"0", "6", "x", "3"});
        EXPECT_THROW(three.run(c.origin), KeyScriptExhausted);
        EXPECT_TRUE(three.onScreen("Print 3 pages"));
        EXPECT_TRUE(three.onScreen("Each different"));
        EXPECT_FALSE(three.onScreen("Number of pages")) << "blanked before the list opens";
    }
}

TEST(PrintOptions, OnePageShowsThePagesBoxAndTheDestinationMenu) {
    struct Case {
        Operation operation;
        Origin origin;
        int box;
        std::string help;
    } cases[] = {
        {Operation::Addition, Origin::Setup, 6, stackedHelp},
        {Operation::Variety, Origin::Browser, 52, stackedHelp},
        {Operation::Division, Origin::Setup, 6, divisionHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Options o(c.operation);
        o.press({"1"});
        EXPECT_THROW(o.run(c.origin), KeyScriptExhausted);
        const ScreenBuffer& s = o.t.screen();
        EXPECT_TRUE(textWithColours(s, 20, 36, "Pages", 0, 3));
        EXPECT_TRUE(textWithColours(s, 21, 37, " 1 ", 1, 3));
        // With a single page there is nothing to repeat or vary, so the list of page modes is
        // passed over.
        EXPECT_FALSE(o.onScreen("Each different"));
        // The box starts at column 6 or 52; its title stands four columns further in and its
        // entries two.
        EXPECT_TRUE(textWithColours(s, 19, c.box + 4, "DESTINATION", 1, 3));
        EXPECT_TRUE(textWithColours(s, 20, c.box + 2, "<P> - to printer", 0, 3));
        EXPECT_TRUE(textWithColours(s, 21, c.box + 2, "<F> - to file", 0, 3));
        ASSERT_EQ(c.help.size(), 80u);
        EXPECT_TRUE(textWithColours(s, 25, 1, c.help, 7, 1));
    }
}

TEST(PrintOptions, LettersOpenTheirListBehindALabelInTheDestinationBox) {
    struct Case {
        Operation operation;
        Key key;
        std::string label;
        std::string list;  // a text of the list that opens
    } cases[] = {
        {Operation::Addition, "m", "Select function", "No installed printer"},
        {Operation::Addition, "L", "Select line type", "Underline"},
        {Operation::Addition, "A", "Select alignment", "Number position"},
        {Operation::Division, "L", "Select line type", "5 d.d )dd.dd"},
    };
    for (const Case& c : cases)
        for (Origin origin : {Origin::Setup, Origin::Browser}) {
            SCOPED_TRACE(c.label + " origin " + testing::PrintToString(origin));
            Options o(c.operation);
            o.press({"1", c.key});
            EXPECT_THROW(o.run(origin), KeyScriptExhausted);
            // This is where the menu's first entry stood, column 2 of a box at 6 or 52, so the
            // label must have replaced it.
            int column = origin == Origin::Setup ? 8 : 54;
            EXPECT_TRUE(textWithColours(o.t.screen(), 20, column, c.label, 0, 3));
            EXPECT_TRUE(o.onScreen(c.list));
        }
}

TEST(PrintOptions, DivisionIgnoresTheAlignmentKey) {
    Options o(Operation::Division);
    // Had either A opened a list, the L would have gone to that list and the division layouts
    // would not appear.
    o.press({"1", "A", "a", "L"});
    EXPECT_THROW(o.run(), KeyScriptExhausted);
    EXPECT_TRUE(o.onScreen("5 d.d )dd.dd")) << "L opened the division layouts";
    EXPECT_FALSE(o.onScreen("Number position"));
    EXPECT_FALSE(o.onScreen("Select alignment"));
}

// The line printed under the first row of problems, or the division problem
// line, shows which setting the run received.
TEST(PrintOptions, PickedSettingsReachThePrintRun) {
    struct Case {
        Operation operation;
        std::vector<Key> keys;  // after the page count, before "P"
        int line;               // of page 1, from 0
        char expected;
        char absent;
    } cases[] = {
        {Operation::Addition, {}, 7, '-', '_'},
        {Operation::Addition, {"L", "U"}, 7, '_', '-'},
        // Esc gives the default back, not the previous choice.
        {Operation::Addition, {"L", "U", "L", keys::Esc}, 7, '-', '_'},
        {Operation::Division, {}, 6, ')', '/'},
        {Operation::Division, {"L", "3"}, 6, '/', ')'},
        {Operation::Division, {"L", "3", "L", keys::Esc}, 6, ')', '/'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(operationName(c.operation)) + " after " +
                     std::to_string(c.keys.size()) + " keys");
        Options o(c.operation);
        o.press({"1"});
        for (const Key& key : c.keys) o.t.face.press(key);
        // P prints the worksheet and Esc turns down the answers, so exactly one page of lines
        // comes out.
        o.press({"P", keys::Esc});
        o.run();
        std::vector<std::string> lines = o.printed();
        // Checked with ASSERT because the line is picked by its index next.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(WorksheetPageLines));
        const std::string& line = lines[static_cast<std::size_t>(c.line)];
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        EXPECT_EQ(line.find(c.absent), std::string::npos) << line;
    }
}

TEST(PrintOptions, LowerCaseLettersCount) {
    Options o;
    o.press({"2", "a"});          // "All the same" by its hot letter
    o.press({"p", keys::Enter});  // print, then the answers
    o.run();
    std::vector<std::string> lines = o.printed();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * WorksheetPageLines + 2 * answerPageLines));
    // Starts behind the five header lines, which differ between the pages by code and page number.
    for (std::size_t i = 5; i < WorksheetPageLines; ++i)
        EXPECT_EQ(lines[WorksheetPageLines + i], lines[i]) << "both pages hold the same problems";
}

TEST(PrintOptions, FileRunEndsTheScreen) {
    Options o;
    // Enter accepts the name offered, FILENAME.EXT, and Esc declines the answers.
    o.press({"1", "f", keys::Enter, keys::Esc});  // file name, no answers
    o.run();
    EXPECT_EQ(splitCrlfLines(readFileBytes(o.t.dir / "FILENAME.EXT")).size(),
              static_cast<std::size_t>(WorksheetPageLines));
    // A key left over would mean that the visit ended earlier than the script expects.
    EXPECT_EQ(o.t.face.keysLeft(), 0u);
    EXPECT_FALSE(o.onScreen("DESTINATION"));
}

TEST(PrintOptions, FileNameFieldTakesTheRightHalfOrTheLeft) {
    struct Case {
        Origin origin;
        int labelColumn;
        int fieldRow, fieldColumn;
        int clearedRow, clearedColumn;  // inside the area "F" clears
    } cases[] = {{Origin::Setup, 8, 19, 51, 6, 60}, {Origin::Browser, 54, 14, 7, 10, 10}};
    for (const Case& c : cases) {
        Options o;
        o.t.console.locate(c.clearedRow, c.clearedColumn);
        // Marks the area before the visit, so that the check below proves it was cleared and not
        // just empty from the start.
        o.t.console.printText("XXXX");
        o.press({"1", "F"});
        EXPECT_THROW(o.run(c.origin), KeyScriptExhausted);
        const ScreenBuffer& s = o.t.screen();
        EXPECT_TRUE(textWithColours(s, 20, c.labelColumn, "Input file name", 0, 3));
        EXPECT_TRUE(textWithColours(s, c.fieldRow, c.fieldColumn, "FILENAME.EXT", 0, 3));
        EXPECT_EQ(
            firstUncleared(s, c.clearedRow, c.clearedRow, c.clearedColumn, c.clearedColumn + 3),
            "");
    }
}

TEST(PrintOptions, CancelledFileNameReturnsToTheMenuWithTheSameProblems) {
    Options o;
    // A copy of the generator's state from before the visit, from which the same problems can be
    // drawn again afterwards.
    Random before = o.t.random;
    // Esc at the file name goes back to the menu, from where P prints. A second draw on the way
    // back would give problems other than those drawn from the copy.
    o.press({"1", "F", keys::Esc, "P", keys::Esc});
    o.run();
    EXPECT_FALSE(std::filesystem::exists(o.t.dir / "FILENAME.EXT"));
    std::vector<std::string> lines = o.printed();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(WorksheetPageLines));

    // The problems the visit drew first, laid out on their own.
    ProblemSet drawn =
        generateProblems(before, o.t.clock, o.format, 1, PageMode::EachDifferent).problems;
    PrintSettings settings;
    // An empty heading will do, as just the body is compared; the header holds the codes of the
    // run.
    PageModel pages = buildWorksheetPages({o.format, drawn, 1, settings}, RunHeading{},
                                          o.t.app.random, o.t.app.clock);
    std::vector<std::string> expected = splitCrlfLines(textOf(bodyWrites(pages.pages.at(0))));
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(WorksheetPageLines - 5));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[5 + i], expected[i]) << "line " << 6 + i;
}

TEST(PrintOptions, EscLeavesWithoutPrintingAndClearsTheBoxes) {
    for (Origin origin : {Origin::Setup, Origin::Browser}) {
        Options o;
        // Three pages, "Each different" by its hot letter, then Esc at the destination menu.
        o.press({"3", "E", keys::Esc});
        o.run(origin);
        EXPECT_EQ(o.t.printer.bytes, "");
        const ScreenBuffer& s = o.t.screen();
        // Browser has two areas to clear. Their results are joined, so the text is empty only if
        // both are.
        std::string uncleared = origin == Origin::Setup ? firstUncleared(s, 18, 23, 3, 46)
                                                        : firstUncleared(s, 18, 23, 33, 72) +
                                                              firstUncleared(s, 9, 21, 4, 31);
        EXPECT_EQ(uncleared, "") << "origin " << origin;
        EXPECT_FALSE(o.onScreen("Each different"));
    }
}

TEST(PrintOptions, RefusedFormatShowsWhyAndPrintsNothing) {
    Options o(Operation::Multiplication);
    // In a multiplication this field holds a rule for the top number's digits instead of a digit
    // count. Together with the values below it makes a format for which no valid problem can be
    // drawn.
    o.format.middleDigits = topDigitRule::MustBeAtLeastBottom;
    o.format.rangeMin[1] = 0;
    o.format.rangeMax[1] = 9;
    o.format.bottomDecimals = 2;
    o.press({"1", keys::Enter});
    o.run();
    EXPECT_EQ(o.t.printer.bytes, "");
    EXPECT_NE(o.t.row(25).find(NeverValidText), std::string::npos) << o.t.row(25);
    EXPECT_FALSE(o.onScreen("DESTINATION"));
    EXPECT_EQ(firstUncleared(o.t.screen(), 18, 23, 3, 46), "");
}

}  // namespace
