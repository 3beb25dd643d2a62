/*
 * Checks the dialog that asks how many problems go across and down a page. It takes the two
 * numbers in that order, rounding each and repeating the question until the answer lies within the
 * bounds shown, then draws a preview with the product on the frame and waits for Enter, or for Esc
 * to start over. Typed text ends with a carriage return, which serves as Enter. As the dialog runs
 * inside one call, its intermediate screens are read after the script has run out and the call has
 * thrown.
 */
#include "worksheet/problems_per_page_screen.h"

#include <gtest/gtest.h>

#include "shell/base/blanks.h"
#include "support/test_app.h"

namespace {

// Addition of 1.1 + 1.1: up to 10 across.
WorksheetFormat narrow(Operation op = Operation::Addition) {
    WorksheetFormat f = newWorksheetFormat(op);
    f.topDigits = f.bottomDigits = 1;
    f.middleDigits = 0;
    f.topDecimals = f.bottomDecimals = 1;
    return f;
}

// Both questions start at row 23, column 15. This one has 48 characters and the next 46, so the
// column where the answer goes depends on which is asked.
const std::string acrossQuestion = "Input number of problems across page ( 3 to 10 )";
const std::string downQuestion = "Input number of problems down page ( 3 to 10 )";

// Rounding comes before the bounds check: 2.4 becomes 2 and is refused, while 10.4 becomes 10 and
// is accepted. A half goes to the even neighbour, so 4.5 gives 4 and 5.5 gives 6. In the last case
// six answers across are refused before the 7.
TEST(ProblemsPerPage, TypedAnswersRoundHalvesToEvenAndBadOnesAreAskedAgain) {
    struct Case {
        const char* across;
        const char* down;
        int expectedAcross, expectedDown;
    } cases[] = {
        {"3.6\r", "3\r", 4, 3},
        {"4.5\r", "4.5\r", 4, 4},
        {"5.5\r", "5.5\r", 6, 6},
        // Letters and an empty line read as 0; numbers too large for 16 bits must not
        // wrap round into the bounds (65539 would otherwise come out as 3).
        {"abc\r\r65539\r99999\r11\r2\r7\r", "-5\r2.4\r10.4\r", 7, 10},
    };
    for (const Case& c : cases) {
        TestApp t;
        WorksheetFormat f = narrow();
        t.face.type(c.across);
        t.face.type(c.down);
        // Answers the confirmation that follows both numbers.
        t.face.press(keys::Enter);
        askProblemsPerPage(t.app, f);
        EXPECT_EQ(f.problemsAcross, c.expectedAcross) << c.across;
        EXPECT_EQ(f.problemsDown, c.expectedDown) << c.down;
        EXPECT_EQ(t.face.keysLeft(), 0u) << c.across;
    }
}

TEST(ProblemsPerPage, ARefusedAnswerIsErasedBeforeTheQuestionIsAskedAgain) {
    TestApp t;
    WorksheetFormat f = narrow();
    t.face.type("12345\r");
    EXPECT_THROW(askProblemsPerPage(t.app, f), KeyScriptExhausted);
    // The typed 12345 stood in columns 64 to 68. The 7 blanks after the question cover columns 63
    // to 69 and so take in all five digits.
    EXPECT_TRUE(textWithColours(t.screen(), 23, 15, acrossQuestion + blanks(7), 0, 7));
    EXPECT_EQ(t.screen().cursorRow, 23);
    // One blank separates question and answer: 15 + 48 + 1 puts the cursor back in column 64.
    EXPECT_EQ(t.screen().cursorColumn, 15 + static_cast<int>(acrossQuestion.size()) + 1);
}

TEST(ProblemsPerPage, ArrowsShowWhichQuestionIsAsked) {
    TestApp t;
    WorksheetFormat f = narrow();
    EXPECT_THROW(askProblemsPerPage(t.app, f), KeyScriptExhausted);
    const ScreenBuffer& s = t.screen();
    EXPECT_TRUE(textWithColours(s, 25, 1, blanks(51) + "Select number than <Enter>   ", 7, 1));
    EXPECT_TRUE(textWithColours(s, 5, 52, "--                  ----", 1, 3));
    EXPECT_TRUE(textWithColours(
        s, 10, 53, std::string(1, char(27)) + std::string(21, char(249)) + std::string(1, char(26)),
        0, 3));

    t.face.type("5\r");
    EXPECT_THROW(askProblemsPerPage(t.app, f), KeyScriptExhausted);
    // The horizontal arrow covered columns 53 to 75. It is checked in two halves of 11 columns
    // because the vertical arrow now crosses row 10 in column 64.
    EXPECT_TRUE(textWithColours(s, 10, 53, blanks(11), 0, 3));
    EXPECT_TRUE(textWithColours(s, 10, 65, blanks(11), 0, 3));
    EXPECT_TRUE(textWithColours(s, 7, 64, std::string(1, char(24)), 0, 3));
    for (int row = 8; row <= 16; ++row)
        EXPECT_TRUE(textWithColours(s, row, 64, std::string(1, char(249)), 0, 3)) << row;
    EXPECT_TRUE(textWithColours(s, 17, 64, std::string(1, char(25)), 0, 3));
    EXPECT_TRUE(textWithColours(s, 23, 15, downQuestion, 0, 7));
    // These 10 blanks cover columns 61 to 70. They show that the end of the longer first question
    // and the 5 typed in column 64 are both gone.
    EXPECT_EQ(t.text(23, 15 + static_cast<int>(downQuestion.size()), 10), blanks(10));
}

TEST(ProblemsPerPage, PreviewAndProductOnTheFrame) {
    TestApp t;
    WorksheetFormat f = narrow();
    t.face.type("5\r6\r");
    EXPECT_THROW(askProblemsPerPage(t.app, f), KeyScriptExhausted);
    const ScreenBuffer& s = t.screen();
    // 5 across times 6 down.
    EXPECT_TRUE(textWithColours(s, 19, 62, "( 30 )", 1, 3));
    EXPECT_TRUE(textWithColours(
        s, 25, 1, "   <Esc> - reselect number of problems" + blanks(21) + "<Enter> - continue   ",
        7, 1));
    for (int row = 7; row <= 17; row += 2)  // 6 down: rows 7, 9, ... 17
        EXPECT_TRUE(textWithColours(s, row, 52, "  +    +    +    +    +", 1, 3)) << row;
    // With 6 rows every second line stays empty over the full inside of the frame.
    for (int row = 8; row <= 16; row += 2) EXPECT_EQ(t.text(row, 51, 27), blanks(27)) << row;
    EXPECT_TRUE(textWithColours(s, 22, 1, blanks(80), 0, 7));
}

TEST(ProblemsPerPage, TenByTenFillsRowsSevenToSixteen) {
    TestApp t;
    drawPagePreview(t.app, 10, 10, "x");
    for (int row = 6; row <= 17; ++row) {
        bool inside = row >= 7 && row <= 16;
        // An indent of 3 and ten signs, each followed by one blank, give 3 + 20 = 23 columns.
        EXPECT_EQ(t.text(row, 52, 23), inside ? "   x x x x x x x x x x " : blanks(23)) << row;
    }
}

// The sign * stands for a mixture: each of the 100 cells gets one of +, - and x. Both previews
// come from one TestApp, so a sequence that restarted with every preview would produce equal
// strings.
TEST(ProblemsPerPage, VarietyPreviewsDifferAfterReseedingFromTheSameClock) {
    TestApp t;
    auto preview = [&] {
        drawPagePreview(t.app, 10, 10, "*");
        std::string cells;
        // With ten across, the signs stand in every second column from 55, which is 52 plus the
        // indent of 3.
        for (int row = 7; row <= 16; ++row)
            for (int cell = 0; cell < 10; ++cell) cells += t.text(row, 55 + 2 * cell, 1);
        return cells;
    };
    std::string first = preview();
    std::string second = preview();
    EXPECT_NE(first, second);
    for (char sign : first + second) EXPECT_NE(std::string("+-x").find(sign), std::string::npos);
    for (char sign : {'+', '-', 'x'}) EXPECT_NE(first.find(sign), std::string::npos) << sign;
}

TEST(ProblemsPerPage, EscAtTheLastPromptAsksBothAgainOnABlankFrame) {
    TestApp t;
    WorksheetFormat f = narrow();
    t.face.type("5\r6\r");
    t.face.press(keys::Esc);
    EXPECT_THROW(askProblemsPerPage(t.app, f), KeyScriptExhausted);
    // Row 10 is left out because the horizontal arrow is back there for the first question.
    // Everything else from the preview must be gone.
    for (int row = 6; row <= 18; ++row) {
        if (row != 10) {
            EXPECT_EQ(t.text(row, 51, 27), blanks(27)) << row;
        }
    }
    // The product ( 30 ) had overwritten six columns of the frame's lower edge, so the line has to
    // be drawn again.
    EXPECT_EQ(t.text(19, 62, 6), std::string(6, char(196)));
    EXPECT_TRUE(textWithColours(t.screen(), 23, 15, acrossQuestion, 0, 7));
    EXPECT_EQ(t.text(23, 15 + static_cast<int>(acrossQuestion.size()), 6), blanks(6));

    t.face.type("4\r3\r");
    t.face.press(keys::Enter);
    askProblemsPerPage(t.app, f);
    EXPECT_EQ(f.problemsAcross, 4);
    EXPECT_EQ(f.problemsDown, 3);
    EXPECT_EQ(t.app.errorGroup, ErrorGroup::Menu);
}

}  // namespace
