/*
 * Plays key scripts against the number range editor and checks its table, its messages and the
 * ranges it writes back. An editing pass lets the user overtype the digits of each min and max;
 * Enter ends the pass only when the table is valid, multiplication then asks for a rule on the top
 * number, and a last prompt takes Enter to finish or Esc for another pass. Scripts that stop short
 * end in KeyScriptExhausted with the screen frozen at that point. Esc during editing makes the
 * editor return with a back signal instead of ranges.
 */
#include "worksheet/number_ranges_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/base/blanks.h"
#include "support/format_builder.h"
#include "support/test_app.h"

namespace {

// Spans the whole of row 25: 36 characters, 23 blanks and 21 characters make 80.
const std::string editingHelp =
    "   <Esc> - reselect number of digits" + blanks(23) + "<Enter> - finished   ";

// The highlighted digit: white on red at the table position.
::testing::AssertionResult highlightAt(const TestApp& t, int row, int column) {
    Cell c = t.cell(row, column);
    if (c.fg == 7 && c.bg == 4) return ::testing::AssertionSuccess();
    // Names the position, so a failed check tells which digit was expected to carry the cursor.
    return ::testing::AssertionFailure() << "no highlight at row " << row << " col " << column;
}

TEST(NumberRangesEditor, TableAndKeyHelpOfAnEditingPass) {
    TestApp t;
    WorksheetFormat f = withDigits(Operation::Addition, 3, 3, 2);
    EXPECT_THROW(editRanges(t.app, f), KeyScriptExhausted);
    const ScreenBuffer& s = t.screen();
    EXPECT_TRUE(textWithColours(s, 4, 28, "(Number ranges)", 1, 3));
    EXPECT_TRUE(textWithColours(s, 5, 35, "min   max", 1, 3));
    EXPECT_TRUE(textWithColours(s, 6, 24, " Top:      ", 1, 3));
    EXPECT_TRUE(textWithColours(s, 7, 24, " Middle:   ", 1, 3));
    EXPECT_TRUE(textWithColours(s, 8, 24, " Bottom:   ", 1, 3));
    // Starts at column 36 because the first digit, in column 35, has the cursor's colours and is
    // compared separately. The bottom row has no cursor and is compared from column 35.
    EXPECT_TRUE(textWithColours(s, 6, 36, "00 - 999", 0, 3));
    EXPECT_TRUE(textWithColours(s, 8, 35, "00 - 99", 0, 3));
    EXPECT_TRUE(textWithColours(s, 6, 35, "0", 7, 4));  // the cursor starts on the top min
    EXPECT_TRUE(textWithColours(
        s, 20, 1, blanks(27) + "<" + std::string{27, 25, 24, 26} + "> - move cursor" + blanks(28),
        0, 7));
    EXPECT_TRUE(
        textWithColours(s, 21, 1, blanks(27) + "<0-9>  - modify numbers" + blanks(25), 0, 7));
    EXPECT_TRUE(textWithColours(s, 25, 1, editingHelp, 7, 1));
    EXPECT_FALSE(s.cursorVisible);
}

TEST(NumberRangesEditor, MinAboveMaxIsCentredOnLine25AndTheCursorStays) {
    TestApp t;
    WorksheetFormat f = withDigits(Operation::Addition, 2, 0, 2);
    // Without a middle number the bottom row comes straight after the top one, on screen row 7.
    t.face.press(keys::Down);
    t.face.type("703");  // bottom 70 - 39
    EXPECT_THROW(editRanges(t.app, f), KeyScriptExhausted);
    // " Bottom" has 7 characters: 12 blanks on each side, the whole line in white on red.
    std::string message =
        blanks(12) + " Bottom has the min less than the max (please reselect)" + blanks(12);
    // The name and the text have 55 characters, and 12 blanks on each side make 79. The added
    // blank checks that the red reaches column 80.
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, message + " ", 7, 4));
    EXPECT_EQ(t.text(7, 35, 7), "70 - 39");
    EXPECT_TRUE(highlightAt(t, 7, 40));  // still on the digit just typed
}

// While a row has its min above its max, Enter does not end the pass and the cursor stays where it
// is. The next digit therefore replaces the offending one: in 70 - 39 the 8 lands on the 3 and
// gives 70 - 89.
TEST(NumberRangesEditor, EnterIsRefusedUntilTheRowsAreValidAgain) {
    TestApp t;
    WorksheetFormat f = withDigits(Operation::Addition, 2, 0, 2);
    t.face.press(keys::Down);
    t.face.type("703");
    t.face.press(keys::Enter);  // refused
    t.face.type("8");           // 70 - 89: valid again, the cursor moves on
    EXPECT_THROW(editRanges(t.app, f), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, editingHelp, 7, 1));
    EXPECT_TRUE(highlightAt(t, 7, 41));
    EXPECT_EQ(t.text(4, 28, 15), "(Number ranges)");  // never left the pass

    WorksheetFormat g = withDigits(Operation::Addition, 2, 0, 2);
    t.face.press(keys::Down);
    t.face.type("703");
    t.face.press(keys::Enter);
    t.face.type("8");
    // The first Enter accepts the table and the second answers the confirmation.
    t.face.press({keys::Enter, keys::Enter});
    editRanges(t.app, g);
    EXPECT_EQ(g.rangeMin[2], 70);
    EXPECT_EQ(g.rangeMax[2], 89);
    // With only two numbers, entry 3 repeats the bottom row held in entry 2.
    EXPECT_EQ(g.rangeMax[3], 89);
}

TEST(NumberRangesEditor, DivisionZeroMinimumKeepsTheCursorUntilMended) {
    TestApp t;
    // Division starts its minimums at 1, so the typed 0 is what makes this table unacceptable.
    WorksheetFormat f = withDigits(Operation::Division, 1, 0, 1);
    t.face.type("0");
    t.face.press(keys::Enter);  // refused while a minimum is zero
    EXPECT_THROW(editRanges(t.app, f), KeyScriptExhausted);
    std::string message =
        blanks(10) + "Zero cannot be used for the minimum number (please reselect)" + blanks(10);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, message, 7, 4));
    EXPECT_TRUE(textWithColours(t.screen(), 6, 35, "0", 7, 4));
    EXPECT_EQ(t.text(6, 24, 16), " Divisor:  0 - 9");

    WorksheetFormat g = withDigits(Operation::Division, 1, 0, 1);
    t.face.type("0");
    t.face.press(keys::Enter);
    // Replaces the 0, because the cursor did not move on after it.
    t.face.type("5");
    t.face.press({keys::Enter, keys::Enter});
    editRanges(t.app, g);
    EXPECT_EQ(g.rangeMin[1], 5);
    EXPECT_EQ(g.rangeMin[3], 1);  // the dividend's own minimum, copied into entry 3
}

TEST(NumberRangesEditor, SubtractionBottomMinAtTheTopMaxIsRefused) {
    TestApp t;
    WorksheetFormat f = withDigits(Operation::Subtraction, 1, 0, 1);
    t.face.press(keys::Down);
    // The bottom row becomes 9 - 9, which is in order by itself. The refusal comes from comparing
    // it with the top row, whose max is also 9: equal is already too much.
    t.face.type("9");
    t.face.press(keys::Enter);
    EXPECT_THROW(editRanges(t.app, f), KeyScriptExhausted);
    std::string message =
        blanks(9) + "The bottom min must be less than the top max (please reselect)" + blanks(9);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, message, 7, 4));
    EXPECT_EQ(t.text(4, 28, 15), "(Number ranges)");
}

// The three runs share one beginning and stop at successive points: in the second editing pass, at
// the second confirmation, and after the editor has returned. The last shows that 12, typed in the
// first pass, is still what gets stored when the second pass changes nothing.
TEST(NumberRangesEditor, EscAtTheConfirmationKeepsTheTypedTexts) {
    TestApp t;
    WorksheetFormat f = withDigits(Operation::Addition, 2, 0, 2);
    t.face.type("12");
    t.face.press(keys::Enter);  // accepted
    t.face.press(keys::Esc);    // "<Esc> - reselect ranges"
    EXPECT_THROW(editRanges(t.app, f), KeyScriptExhausted);
    EXPECT_EQ(t.text(6, 35, 7), "12 - 99");
    EXPECT_TRUE(highlightAt(t, 6, 35));  // a new pass starts at the first digit
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, editingHelp, 7, 1));

    WorksheetFormat g = withDigits(Operation::Addition, 2, 0, 2);
    t.face.type("12");
    t.face.press({keys::Enter, keys::Esc, keys::Enter});
    EXPECT_THROW(editRanges(t.app, g), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1,
                                "   <Esc> - reselect ranges" + blanks(33) + "<Enter> - continue   ",
                                7, 1));
    // Rows 20 and 21 explain the editing keys, so they must be empty while only Esc and Enter
    // count.
    EXPECT_EQ(t.text(20, 26, 40), blanks(40));  // the editing keys are gone
    EXPECT_EQ(t.text(21, 26, 40), blanks(40));

    WorksheetFormat h = withDigits(Operation::Addition, 2, 0, 2);
    t.face.type("12");
    t.face.press({keys::Enter, keys::Esc, keys::Enter, keys::Enter});
    editRanges(t.app, h);
    EXPECT_EQ(h.rangeMin[1], 12);
    EXPECT_EQ(h.topDigits, 2);
}

// middleDigits doubles as the channel that tells the caller the user went back. The range 12 to 99
// was accepted one pass earlier, so this also shows that an accepted table leaves nothing behind
// once editing is abandoned.
TEST(NumberRangesEditor, EscWhileEditingSignalsBackWithEveryRangeZero) {
    TestApp t;
    WorksheetFormat f = withDigits(Operation::Addition, 2, 0, 2);
    t.face.type("12");
    t.face.press({keys::Enter, keys::Esc, keys::Esc});  // accepted once, then abandoned
    editRanges(t.app, f);
    EXPECT_EQ(f.middleDigits, backSignal);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.rangeMin[i], 0) << i;
        EXPECT_EQ(f.rangeMax[i], 0) << i;
    }
    EXPECT_EQ(t.screen().cursorShape, CursorShape::Underline);
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

// For multiplication the rule chosen in the menu is stored in middleDigits. Esc, Left and Right do
// not get past the menu, so a rule is chosen in every case.
TEST(NumberRangesEditor, TopDigitRuleCannotBeSkipped) {
    struct Case {
        std::vector<Key> menuKeys;
        int rule;
    } cases[] = {
        // Esc shows the menu again with the first entry highlighted.
        {{keys::Down, keys::Esc, keys::Enter}, topDigitRule::MustBeAtLeastBottom},
        {{keys::Esc, keys::Left, keys::Right, "a"}, topDigitRule::AllowBelowBottom},
        {{keys::Down, keys::Enter}, topDigitRule::AllowBelowBottom},
    };
    for (const Case& c : cases) {
        TestApp t;
        WorksheetFormat f = withDigits(Operation::Multiplication, 1, 0, 1);
        // Accepts the untouched table and brings up the menu. The Enter after the loop answers the
        // confirmation.
        t.face.press(keys::Enter);
        for (const Key& key : c.menuKeys) t.face.press(key);
        t.face.press(keys::Enter);
        editRanges(t.app, f);
        EXPECT_EQ(f.middleDigits, c.rule);
        EXPECT_TRUE(textWithColours(t.screen(), 12, 27, "# of Digits in Top", 1, 3));
        // An empty queue shows that the letter a chooses at once: had it needed an Enter of its
        // own, none would have been left for the confirmation.
        EXPECT_EQ(t.face.keysLeft(), 0u);
    }
}

TEST(NumberRangesEditor, AnotherPassClearsTheTopDigitMenu) {
    TestApp t;
    WorksheetFormat f = withDigits(Operation::Multiplication, 1, 0, 1);
    // Enter accepts the table, m chooses from the menu, and Esc at the confirmation starts a new
    // editing pass.
    t.face.press({keys::Enter, "m", keys::Esc});
    EXPECT_THROW(editRanges(t.app, f), KeyScriptExhausted);
    // The menu's title stood on row 12 from column 27, inside the area that must be blank again.
    for (int row = 12; row <= 17; ++row)
        EXPECT_TRUE(textWithColours(t.screen(), row, 25, blanks(25), 0, 7)) << row;
}

}  // namespace
