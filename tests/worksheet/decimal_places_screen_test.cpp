/*
 * Drives the two decimal-place dialogs with scripted keys and checks what they leave on the screen
 * and in the worksheet format. Each test queues keys on a TestApp and then calls the dialog, which
 * runs to its end inside that one call. When the keys run out the call throws KeyScriptExhausted
 * and the screen stays as it was while the dialog waited for its next key, so a half-finished
 * dialog can be inspected. Scripts that carry on to the final Enter return normally, and the
 * answers are read from the format.
 */
#include "worksheet/decimal_places_screen.h"

#include <gtest/gtest.h>

#include "shell/base/blanks.h"
#include "shell/ui/screen_primitives.h"
#include "support/format_builder.h"
#include "support/test_app.h"
#include "worksheet/answer_decimals_screen.h"

namespace {

// Fills row 25 exactly: 34 characters, 25 blanks and 21 characters make 80, so a comparison from
// column 1 also catches leftovers at the end of the line.
const std::string continueHelp =
    "   <Esc> - reselect decimal places" + blanks(25) + "<Enter> - continue   ";

// Runs the screen until the script runs out and answers row 22 from column 18.
std::string questionAfter(TestApp& t, WorksheetFormat f, int minBottomLength, const char* keys) {
    t.face.type(keys);
    // The format is this function's own copy, so nothing the dialog writes reaches the case table.
    // A dialog that returned instead of asking for another key would fail here.
    EXPECT_THROW(DecimalPlacesScreen(t.app, f, minBottomLength), KeyScriptExhausted);
    return t.text(22, 18, 50);
}

// For multiplication, a middle count of 1 makes the bounds depend on the other number. A 4-digit
// bottom number with one decimal place has 5 digits, so a 1-digit top number needs 4 places: 4 to
// 4. A 3-digit top number answered with 2 places also has 5, which leaves a 3-digit bottom number
// at most 2.
TEST(DecimalPlacesScreen, QuestionsShowTheirBounds) {
    struct Case {
        WorksheetFormat format;
        int minBottomLength;
        const char* keys;
        std::string question;
    } cases[] = {
        {withWidths(Operation::Addition, 1, 0, 2, 0, 1, 0), 1, "",
         "Number of decimal places in top # ( 1 to 4 )"},
        {withWidths(Operation::Addition, 1, 0, 2, 0, 1, 0), 1, "3",
         "Number of decimal places in middle # ( 1 to 4 )"},
        {withWidths(Operation::Division, 2, 0, 0, 0, 3, 0), 1, "4",  // 4 is not a divisor answer
         "Number of decimal places in divisor ( 1 to 3 )"},
        {withWidths(Operation::Division, 2, 0, 0, 0, 3, 0), 1, "3",
         "Number of decimal places in dividend ( 1 to 3 )"},
        // The top number may not come out narrower than the lowest bottom number.
        {withWidths(Operation::Multiplication, 3, 0, 1, 0, 3, 0), 3, "",
         "Number of decimal places in top # ( 1 to 4 )"},
        {withWidths(Operation::Multiplication, 3, 0, 1, 0, 3, 0), 3, "2",
         "Number of decimal places in bottom # ( 1 to 2 )"},
        {withWidths(Operation::Multiplication, 3, 0, 1, 0, 3, 0), 3, "1",
         "Number of decimal places in bottom # ( 1 to 1 )"},
        {withWidths(Operation::Multiplication, 1, 0, 1, 0, 4, 0), 4, "2",  // below the lower bound
         "Number of decimal places in top # ( 4 to 4 )"},
        {withWidths(Operation::Multiplication, 3, 0, 2, 0, 3, 0), 3, "1",  // rule 2: no bounds
         "Number of decimal places in bottom # ( 1 to 4 )"},
    };
    for (const Case& c : cases) {
        TestApp t;
        std::string shown = questionAfter(t, c.format, c.minBottomLength, c.keys);
        // The question is padded to the full 50 columns read, so the tail of a longer question
        // left on the row would fail the test. The top question has 44 characters and is followed
        // by 6 blanks.
        EXPECT_EQ(shown, c.question + blanks(50 - static_cast<int>(c.question.size())))
            << c.format.operation << " after \"" << c.keys << "\"";
        EXPECT_TRUE(textWithColours(t.screen(), 22, 18, c.question, 0, 7));
        EXPECT_FALSE(t.screen().cursorVisible);
    }
}

TEST(DecimalPlacesScreen, PictureShowsTheAnswersAndTheBoundBeingAsked) {
    TestApp t;
    questionAfter(t, withWidths(Operation::Multiplication, 3, 0, 1, 0, 3, 0), 3, "2");
    // Top answered with 2; the bottom number is drawn with the bound of 2 it is asked for.
    EXPECT_EQ(t.text(7, 59, 8), "  ddd.dd");
    EXPECT_EQ(t.text(8, 59, 8), "x ddd.dd");
    EXPECT_EQ(t.text(8, 69, 2), (std::string{static_cast<char>(17), '-'}));
}

// One TestApp serves three runs. The first two use up their scripts before they throw, so each
// later run reads just the keys queued for it. Each run gets its own format because the dialog
// writes its answers into the one it is given.
TEST(DecimalPlacesScreen, ConfirmationThenEscAsksEveryNumberAgain) {
    TestApp t;
    WorksheetFormat f = withWidths(Operation::Subtraction, 2, 0, 0, 0, 2, 0);
    t.face.type("23");
    EXPECT_THROW(DecimalPlacesScreen(t.app, f, 1), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, continueHelp, 7, 1));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 15, blanks(50), 1, 7));
    EXPECT_EQ(t.text(8, 69, 2), "  ");  // no pointer once every number is answered

    WorksheetFormat g = withWidths(Operation::Subtraction, 2, 0, 0, 0, 2, 0);
    t.face.type("23");
    t.face.press(keys::Esc);
    EXPECT_THROW(DecimalPlacesScreen(t.app, g, 1), KeyScriptExhausted);
    // Once the questions are asked again, row 25 must be empty: its help belongs to the
    // confirmation.
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, blanks(80), 0, 1));
    EXPECT_TRUE(
        textWithColours(t.screen(), 22, 18, "Number of decimal places in top # ( 1 to 4 )", 0, 7));

    WorksheetFormat h = withWidths(Operation::Subtraction, 2, 0, 0, 0, 2, 0);
    t.face.type("23");
    t.face.press(keys::Esc);
    t.face.type("41");
    t.face.press(keys::Enter);
    DecimalPlacesScreen(t.app, h, 1);
    EXPECT_EQ(h.topDecimals, 4);
    EXPECT_EQ(h.bottomDecimals, 1);
    EXPECT_EQ(h.middleDecimals, 0);
    for (int row = 22; row <= 25; ++row)
        EXPECT_TRUE(textWithColours(t.screen(), row, 1, blanks(80), 1, 7)) << row;
}

TEST(AnswerDecimalsScreen, BoxStandsByOriginAndGoesAfterTheAnswer) {
    struct Case {
        Origin origin;
        int row, column;
    } cases[] = {{Origin::Setup, 19, 6}, {Origin::Browser, 18, 33}};
    for (const Case& c : cases) {
        TestApp t;
        WorksheetFormat f = withWidths(Operation::Division, 1, 1, 0, 0, 1, 1);
        // Starts away from 0, so the 0 expected further down cannot simply be the initial value.
        f.answerDecimals = 5;
        EXPECT_THROW(AnswerDecimalsScreen(t.app, f, c.origin), KeyScriptExhausted);
        // A reference, so the checks after the second run read the screen as that run left it.
        const ScreenBuffer& s = t.screen();
        EXPECT_EQ(s.at(c.row, c.column).ch, cp437::TopLeft) << c.origin;
        // Together the two corners fix the box at 3 rows by 39 columns.
        EXPECT_EQ(s.at(c.row + 2, c.column + 38).ch, cp437::BottomRight) << c.origin;
        EXPECT_TRUE(textWithColours(s, c.row + 1, c.column + 2,
                                    "Decimal places in answer: 0 thru 6 ", 0, 3));
        EXPECT_TRUE(textWithColours(s, 25, 1, blanks(80), 0, 1));

        t.face.type("x");  // not a digit: answers 0
        EXPECT_THROW(AnswerDecimalsScreen(t.app, f, c.origin), KeyScriptExhausted);
        EXPECT_EQ(f.answerDecimals, 0);
        // The erased area is 4 rows by 40 columns, one row and one column more than the box
        // itself.
        for (int row = c.row; row <= c.row + 3; ++row)
            EXPECT_TRUE(textWithColours(s, row, c.column, blanks(40), 1, 7)) << row;
        EXPECT_TRUE(textWithColours(s, 25, 1, continueHelp, 7, 1));
    }
}

TEST(AnswerDecimalsScreen, AnswersAboveTheLimitAreIgnoredAndEscAsksAgain) {
    TestApp t;
    WorksheetFormat f = withWidths(Operation::Multiplication, 1, 1, 2, 0, 1, 1);  // limit 2
    // The limit is 1 + 1 places. The 3 and the 9 exceed it and are read without becoming answers,
    // unlike a letter, which counts as 0. So 2 is the first answer, Esc drops it, and 1 is
    // confirmed.
    t.face.type("32");
    t.face.press(keys::Esc);
    t.face.type("91");
    t.face.press(keys::Enter);
    AnswerDecimalsScreen(t.app, f, Origin::Setup);
    EXPECT_EQ(f.answerDecimals, 1);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(t.app.errorGroup, ErrorGroup::Menu);  // the caller's group comes back
}

}  // namespace
