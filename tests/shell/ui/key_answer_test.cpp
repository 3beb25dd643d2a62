/*
 * Checks how key presses become answers: a digit's value, a number within a range, one key out of
 * a list, or yes and no. Keys that do not fit are taken and skipped, which the checks for an empty
 * queue confirm.
 */
#include "shell/ui/key_answer.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace {

TEST(KeyAnswer, KeysReadAsNumberText) {
    struct Case {
        Key key;
        int value;
    } cases[] = {{"7", 7}, {"0", 0}, {"x", 0}, {" ", 0}, {keys::F1, 0}, {keys::Esc, 0}};
    for (const Case& c : cases) EXPECT_EQ(keyValue(c.key), c.value) << c.value;
}

TEST(KeyAnswer, SingleKeyAnswerSkipsValuesOutsideTheRange) {
    TestApp t;
    // 0 and 9 lie outside 1 to 4, and x reads as 0, so 3 is the first valid key.
    t.face.type("09x3");
    EXPECT_EQ(askSingleKey(t.console, 1, 4), 3);
    t.face.type("9x");  // a non-digit is an answer of 0 where 0 is allowed
    EXPECT_EQ(askSingleKey(t.console, 0, 4), 0);
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

TEST(KeyAnswer, ChoicesAndYesNoTakeLettersInEitherCase) {
    TestApp t;
    // The answer comes back as the list spells it, "F", although "f" was pressed.
    t.face.press({"q", keys::Up, "f"});
    EXPECT_EQ(waitForChoice(t.console, {"F", keys::Esc}), "F");
    t.face.type("xy");
    EXPECT_TRUE(askYesNo(t.console));
    t.face.press({keys::Enter, "n"});
    EXPECT_FALSE(askYesNo(t.console));
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

}  // namespace
