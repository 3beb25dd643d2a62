#include "worksheet/worksheet_format.h"

#include <gtest/gtest.h>

TEST(NewWorksheetFormat, OnlyAdditionStartsWithAMiddleNumber) {
    struct Case {
        const std::string& operation;
        int middleDigits;
    };
    const Case cases[] = {{operation::Addition, 4},
                          {operation::Subtraction, 0},
                          {operation::Multiplication, 0},
                          {operation::Division, 0},
                          {operation::Variety, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        WorksheetFormat expected;
        expected.operation = c.operation;
        expected.topDigits = 4;
        expected.middleDigits = static_cast<std::int16_t>(c.middleDigits);
        expected.bottomDigits = 4;
        // Everything else zero, the ranges included.
        EXPECT_EQ(newWorksheetFormat(c.operation), expected);
    }
}

TEST(OperatorSign, OneSignPerOperation) {
    EXPECT_EQ(operatorSign(operation::Addition), "+");
    EXPECT_EQ(operatorSign(operation::Subtraction), "-");
    EXPECT_EQ(operatorSign(operation::Multiplication), "x");
    EXPECT_EQ(operatorSign(operation::Variety), "?");
    EXPECT_EQ(operatorSign(operation::Division), "\xF6");
    EXPECT_EQ(operatorSign(operation::Division).size(), 1u);
    EXPECT_EQ(operatorSign("Nothing"), "");
}

TEST(DigitCount, CountsWithoutSignOrLeadingZeros) {
    const std::pair<int, int> cases[] = {
        {0, 1},   {7, 1},    {9, 1},     {10, 2},   {99, 2},
        {100, 3}, {9999, 4}, {10000, 5}, {-250, 3}, {-2147483647 - 1, 10}};
    for (auto [value, digits] : cases) EXPECT_EQ(digitCount(value), digits) << value;
}
