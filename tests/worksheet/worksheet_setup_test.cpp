/*
 * Runs the set-up dialogue against scripted keys and checks what it leaves on the screen and what
 * it hands to its print and save outlets. A test that wants to see a screen in mid-dialogue lets
 * the script run out and expects KeyScriptExhausted; a test that ends with Esc calls run plainly,
 * so a set-up that asked for one more key would fail it by throwing. Keys have to be queued before
 * run, in the order of the questions. Screen rows and columns count from 1, with row 25 the key
 * help.
 */
#include "worksheet/worksheet_setup.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/base/blanks.h"
#include "support/test_app.h"

namespace {

// A test app whose outlets record each format in the order it arrives. The outlets capture this,
// so a copy of the object would still record into the original; keep it where it was made.
struct SetupRun : TestApp {
    std::vector<WorksheetFormat> saved;
    std::vector<WorksheetFormat> printed;
    SetupOutlets outlets{[this](const WorksheetFormat& f) { saved.push_back(f); },
                         [this](const WorksheetFormat& f, Origin origin) {
                             // An expectation rather than an assertion, so a wrong origin is
                             // reported and the format is still recorded for the checks that
                             // follow.
                             EXPECT_EQ(origin, Origin::Setup);
                             printed.push_back(f);
                         }};
    // The temporary's constructor is the dialogue itself and returns when the teacher leaves. The
    // app and outlets outlive it, so a test can call run again on the same object.
    void run(Operation op) { WorksheetSetup(app, op, outlets); }
};

TEST(WorksheetSetup, DigitsScreenPointsAtTheNumberAskedAndRedrawsTheAnswered) {
    SetupRun t;
    t.face.type("3");
    EXPECT_THROW(t.run(Operation::Subtraction), KeyScriptExhausted);
    const ScreenBuffer& s = t.screen();
    EXPECT_TRUE(textWithColours(s, 25, 1, "   <Ecs> - exit" + blanks(65), 7, 1));
    // The answered top number shrinks to 3 digits, flush right in its six columns, while the
    // bottom one keeps four until it is answered.
    EXPECT_TRUE(textWithColours(s, 6, 31, "   ddd", 1, 3));
    EXPECT_TRUE(textWithColours(s, 7, 31, "- dddd", 1, 3));
    EXPECT_TRUE(textWithColours(s, 8, 31, " -----", 1, 3));
    EXPECT_TRUE(textWithColours(s, 6, 38, "   ", 0, 3));
    // Braces make this a string of two characters, the mark and a dash. With parentheses the same
    // arguments would mean 17 dashes.
    EXPECT_TRUE(textWithColours(s, 7, 38, std::string{static_cast<char>(17), '-'}, 0, 3));
    std::string prompt = "Number of digits in bottom number ( 1 to 4 ) ";
    EXPECT_TRUE(textWithColours(s, 21, 18, prompt, 0, 7));
    EXPECT_TRUE(s.cursorVisible);
    EXPECT_EQ(s.cursorRow, 21);
    // The prompt's trailing space counts: 45 characters from column 18 put the cursor at column
    // 63.
    EXPECT_EQ(s.cursorColumn, 18 + static_cast<int>(prompt.size()));
}

TEST(WorksheetSetup, DivisionDigitsScreen) {
    SetupRun t;
    EXPECT_THROW(t.run(Operation::Division), KeyScriptExhausted);
    const ScreenBuffer& s = t.screen();
    const std::string down(1, static_cast<char>(25));
    EXPECT_TRUE(textWithColours(s, 8, 27, "  dddd /", 1, 3));
    EXPECT_TRUE(textWithColours(s, 8, 35, " dddd", 1, 3));
    EXPECT_TRUE(textWithColours(s, 7, 33, "  _____", 1, 3));
    EXPECT_TRUE(textWithColours(s, 6, 31, down, 0, 3));
    EXPECT_TRUE(textWithColours(s, 21, 18, "Number of digits in divisor ( 1 to 4 ) ", 0, 7));

    t.face.type("52");  // 5 is no answer; the divisor gets 2 digits
    // The second run starts over at the divisor instead of resuming, so the 2 answers the first
    // question and the script runs out at the dividend.
    EXPECT_THROW(t.run(Operation::Division), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(s, 8, 27, "    dd /", 1, 3));
    // The mark has moved from above the divisor to column 37, above the dividend; its old place
    // must be blank.
    EXPECT_TRUE(textWithColours(s, 6, 31, "   ", 0, 3));
    EXPECT_TRUE(textWithColours(s, 6, 37, down, 0, 3));
    EXPECT_TRUE(textWithColours(s, 21, 18, "Number of digits in dividend ( 1 to 4 ) ", 0, 7));
}

TEST(WorksheetSetup, EscAtALaterDigitQuestionEndsAtOnce) {
    SetupRun t;
    t.face.type("2");
    t.face.press(keys::Esc);
    // Must return without asking again: going back to the first question would need another key
    // and throw.
    t.run(Operation::Multiplication);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_TRUE(t.printed.empty());
    EXPECT_EQ(t.console.foreground(), 0);
    EXPECT_EQ(t.console.background(), 7);
    EXPECT_EQ(t.app.errorGroup, ErrorGroup::Menu);
}

TEST(WorksheetSetup, BackFromTheRangesClearsTheTableAndItsKeyHelp) {
    SetupRun t;
    t.face.type("22");
    // Unlike Esc at a digit question, Esc here doesn't end the set-up but goes back to the first
    // digit question.
    t.face.press(keys::Esc);
    EXPECT_THROW(t.run(Operation::Subtraction), KeyScriptExhausted);
    const ScreenBuffer& s = t.screen();
    EXPECT_TRUE(textWithColours(s, 20, 18, blanks(44), 1, 7));
    std::string prompt = "Number of digits in top number ( 1 to 4 ) ";
    EXPECT_TRUE(textWithColours(s, 21, 18, prompt, 0, 7));
    // The prompt ends at column 59, so this covers columns 60 to 79, where the end of a longer
    // text could linger.
    EXPECT_EQ(t.text(21, 18 + static_cast<int>(prompt.size()), 20), blanks(20));
    for (int row = 4; row <= 11; ++row)  // right of the digits box, where the table stood
        EXPECT_TRUE(textWithColours(s, row, 44, blanks(5), 1, 7)) << row;
    // The bottom number was answered with 2 digits, yet it shows four again because the questions
    // start afresh.
    EXPECT_EQ(t.text(7, 31, 6), "- dddd");
    EXPECT_EQ(s.cursorShape, CursorShape::Underline);
}

TEST(WorksheetSetup, FinalPromptKeyHelp) {
    // Each help text adds up to 80 columns, for Addition 15 + 8 + 19 + 9 + 29, so the comparison
    // covers the whole of row 25, including leftovers of an earlier help.
    struct Case {
        Operation op;
        std::string help;
    } cases[] = {
        {Operation::Addition, "   <Esc> - exit" + blanks(8) + "<F10> - save format" + blanks(9) +
                                  "<Enter> - print worksheets   "},
        {Operation::Variety, "   <Esc> - reselect mix" + blanks(5) + "<F10> - save format" +
                                 blanks(4) + "<Enter> - print worksheets   "},
    };
    for (const Case& c : cases) {
        SetupRun t;
        // Addition takes three digit answers, the middle one 0 here; Variety takes two.
        t.face.type(c.op == Operation::Addition ? "101" : "11");
        t.face.press({keys::Enter, keys::Enter});
        t.face.type("11");
        t.face.press(keys::Enter);
        t.face.type("3\r3\r");
        t.face.press(keys::Enter);
        // Variety asks for its mix before the final prompt, which takes one more key.
        if (c.op == Operation::Variety) t.face.type("2");
        EXPECT_THROW(t.run(c.op), KeyScriptExhausted);
        EXPECT_TRUE(textWithColours(t.screen(), 25, 1, c.help, 7, 1)) << c.op;
        EXPECT_FALSE(t.screen().cursorVisible);
    }
}

TEST(WorksheetSetup, SubtractionFromDigitsToPrintAndSave) {
    SetupRun t;
    t.face.type("22");          // digits of top and bottom
    t.face.press(keys::Enter);  // ranges as offered
    t.face.press(keys::Enter);  // confirm ranges
    t.face.type("21");          // decimal places
    t.face.press(keys::Enter);  // confirm
    t.face.type("5\r6\r");      // across and down
    t.face.press(keys::Enter);  // accept the page
    // Printing first asks for the answer decimals and then comes back to the final prompt, so the
    // same run can go on to save.
    t.face.press(keys::Enter);  // final prompt: print
    t.face.type("2");           // answer decimals
    t.face.press(keys::Enter);
    t.face.press(keys::F10);  // then save
    t.face.press(keys::Esc);  // and leave
    t.run(Operation::Subtraction);

    // Asserted, since the lines below index the first element, which an empty vector doesn't have.
    ASSERT_EQ(t.printed.size(), 1u);
    ASSERT_EQ(t.saved.size(), 1u);
    const WorksheetFormat& f = t.printed[0];
    EXPECT_EQ(f.topDigits, 2);
    EXPECT_EQ(f.bottomDigits, 2);
    EXPECT_EQ(f.topDecimals, 2);
    EXPECT_EQ(f.bottomDecimals, 1);
    EXPECT_EQ(f.problemsAcross, 5);
    EXPECT_EQ(f.problemsDown, 6);
    EXPECT_EQ(f.answerDecimals, 2);
    // Two digits offer a maximum of 99, and the ranges were accepted as offered.
    EXPECT_EQ(f.rangeMax[1], 99);
    EXPECT_EQ(f.rangeMax[3], 99);
    // The save comes after the print, so it must carry the answer decimals given there too.
    EXPECT_EQ(t.saved[0], f);
}

TEST(WorksheetSetup, DigitsScreenIgnoresOutOfRangeKeysAndEscEndsAtOnce) {
    SetupRun t;
    t.face.type("0x9");  // none of these is a top digit count
    t.face.press(keys::Esc);
    t.run(Operation::Addition);
    EXPECT_TRUE(t.saved.empty());
    EXPECT_TRUE(t.printed.empty());
    EXPECT_EQ(t.face.keysLeft(), 0u);
    // The same question still stands after three ignored keys; had one counted as an answer, the
    // prompt would name another number.
    EXPECT_NE(t.text(21, 18, 60).find("Number of digits in top number ( 1 to 4 )"),
              std::string::npos);
}

TEST(WorksheetSetup, EscInTheRangesAsksTheDigitsAgain) {
    SetupRun t;
    t.face.type("1x1");       // top 1, no middle number (a non-digit reads as 0), bottom 1
    t.face.press(keys::Esc);  // leave the ranges editor
    t.face.type("1");         // the digits screen asks the top number again
    t.face.press(keys::Esc);
    t.run(Operation::Addition);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_TRUE(t.printed.empty());
    // The ranges table is gone and the sample shows three numbers again.
    EXPECT_NE(t.text(4, 28, 15), "(Number ranges)");
    // The sign sits on row 8, the third number's row, and the bottom number is back to four
    // digits.
    EXPECT_EQ(t.text(8, 31, 6), "+ dddd");
    EXPECT_EQ(t.text(6, 31, 6), "     d");  // the answered top number, redrawn with 1 digit
}

TEST(WorksheetSetup, VarietyEscAtTheFinalPromptReselectsTheMix) {
    SetupRun t;
    t.face.type("11");
    t.face.press({keys::Enter, keys::Enter});
    t.face.type("11");
    t.face.press(keys::Enter);
    t.face.type("3\r3\r");
    t.face.press(keys::Enter);
    t.face.type("1");         // mix 1
    t.face.press(keys::F10);  // save with mix 1
    t.face.press(keys::Esc);  // reselect
    t.face.type("3");         // mix 3
    t.face.press(keys::F10);
    t.face.press(keys::Esc);
    t.face.press(keys::Esc);  // Esc in the mix menu ends the set-up
    t.run(Operation::Variety);
    ASSERT_EQ(t.saved.size(), 2u);
    // For Variety the chosen mix is kept in middleDigits.
    EXPECT_EQ(t.saved[0].middleDigits, 1);
    EXPECT_EQ(t.saved[1].middleDigits, 3);
    // With the mix evened out the two saves must be equal, which shows that reselecting changes
    // nothing else in the format.
    WorksheetFormat first = t.saved[0];
    first.middleDigits = 3;
    EXPECT_EQ(first, t.saved[1]);
}

}  // namespace
