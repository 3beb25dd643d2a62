/*
 * Checks the calculations behind the set-up questions directly, without keys or a screen: how many
 * problems fit across, where the preview puts its signs, which decimal places each number may
 * have, and how many the answer may have. The dialogs show these results as their bounds.
 */
#include <gtest/gtest.h>

#include "support/code_printers.h"
#include "support/format_builder.h"
#include "worksheet/answer_decimals_screen.h"
#include "worksheet/decimal_places_screen.h"
#include "worksheet/problems_per_page_screen.h"

namespace {

// Addition and multiplication are limited by their widest number, division by both side by side:
// 1.1 gives 6 there but 10 in addition. Multiplication needs more room than addition, as 4.4 gives
// 4 rather than 5. Its middle count of 1 or 2 is a rule, not a width.
TEST(ProblemsPerPage, MaximumAcrossFollowsTheWidestNumber) {
    struct Case {
        WorksheetFormat format;
        int expected;
    } cases[] = {
        {withWidths(Operation::Addition, 1, 1, 0, 0, 2, 2), 7},
        {withWidths(Operation::Addition, 1, 1, 4, 4, 1, 1), 5},
        {withWidths(Operation::Addition, 1, 1, 0, 4, 1, 1),
         10},  // no middle number: its width is ignored
        {withWidths(Operation::Multiplication, 4, 4, 2, 0, 1, 1), 4},
        {withWidths(Operation::Multiplication, 2, 1, 1, 0, 1, 1), 8},
        {withWidths(Operation::Variety, 3, 2, 0, 0, 1, 1), 5},
        {withWidths(Operation::Division, 1, 1, 0, 0, 1, 1), 6},
        {withWidths(Operation::Division, 2, 2, 0, 0, 2, 2), 4},
        {withWidths(Operation::Division, 4, 3, 0, 0, 4, 3), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maxProblemsAcross(c.format), c.expected) << c.format.operation;
}

TEST(ProblemsPerPage, PreviewGeometry) {
    EXPECT_EQ(previewRows(10).front(), 7);
    EXPECT_EQ(previewRows(10).size(), 10u);
    // The rows spread out as their number falls: 7 rows stand 2 apart, 3 rows stand 4 apart, and
    // 10 fill rows 7 to 16 without gaps.
    EXPECT_EQ(previewRows(7), (std::vector<int>{6, 8, 10, 12, 14, 16, 18}));
    EXPECT_EQ(previewRows(3), (std::vector<int>{8, 12, 16}));
    EXPECT_EQ(previewSpacing(10).indent, 3);
    EXPECT_EQ(previewSpacing(10).gap, 1);
    EXPECT_EQ(previewSpacing(3).indent, 5);
    // Variety has no sign of its own; the preview turns the * into mixed signs.
    EXPECT_EQ(previewSign(Operation::Variety), "*");
    EXPECT_EQ(previewSign(Operation::Division), std::string(1, static_cast<char>(246)));
}

TEST(DecimalPlaces, AllowedPlacesPerNumber) {
    auto questions = decimalQuestions(withWidths(Operation::Division, 2, 0, 0, 0, 3, 0), 1, 0);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].high, 3);
    EXPECT_EQ(questions[1].name, "dividend");

    WorksheetFormat rule1 = withWidths(Operation::Multiplication, 3, 0, 1, 0, 3, 0);
    // The last argument is the top number's answer, 0 while it has none. With 3 digits in both
    // numbers, an answer of 2 allows the bottom 3 + 2 - 3 = 2 places, and an answer of 1 allows 1.
    EXPECT_EQ(decimalQuestions(rule1, 3, 0)[0].low, 1);
    EXPECT_EQ(decimalQuestions(rule1, 3, 2)[1].high, 2);
    EXPECT_EQ(decimalQuestions(rule1, 3, 1)[1].high, 1);
    EXPECT_EQ(
        decimalQuestions(withWidths(Operation::Multiplication, 1, 0, 1, 0, 1, 0), 4, 0)[0].low, 4);

    // A middle number with no digits gets no question.
    EXPECT_EQ(decimalQuestions(withWidths(Operation::Addition, 1, 0, 2, 0, 1, 0), 1, 0).size(), 3u);
    EXPECT_EQ(decimalQuestions(withWidths(Operation::Addition, 1, 0, 0, 0, 1, 0), 1, 0).size(), 2u);
}

// Addition takes the largest count, here the middle number's 3. Multiplication adds top and
// bottom, so 1 + 1 gives 2, while 3 + 2 = 5 is cut to 4. A negative sum such as -3 + 1 is raised
// to 0.
TEST(DecimalPlaces, AnswerLimit) {
    EXPECT_EQ(answerDecimalsLimit(withWidths(Operation::Division, 1, 1, 0, 0, 1, 1)), 6);
    EXPECT_EQ(answerDecimalsLimit(withWidths(Operation::Multiplication, 1, 1, 2, 0, 1, 1)), 2);
    EXPECT_EQ(answerDecimalsLimit(withWidths(Operation::Multiplication, 1, 3, 2, 0, 1, 2)), 4);
    EXPECT_EQ(answerDecimalsLimit(withWidths(Operation::Addition, 1, 1, 1, 3, 1, 2)), 3);
    // Counts read from a damaged formats file: 0 remains a possible answer.
    EXPECT_EQ(answerDecimalsLimit(withWidths(Operation::Subtraction, 1, -2, 0, 0, 1, -1)), 0);
    EXPECT_EQ(answerDecimalsLimit(withWidths(Operation::Multiplication, 1, -3, 1, 0, 1, 1)), 0);
}

}  // namespace
