/*
 * Pins the basic facts about a worksheet format: its starting values, the sign and name of an
 * operation, and the counting of digits. The names deserve most care, because they are read back
 * from stored records: operationName and operationNamed have to stay exact inverses for the five
 * real operations, and other text has to give Unknown.
 */
#include "worksheet/worksheet_format.h"

#include <gtest/gtest.h>

#include "support/code_printers.h"

TEST(NewWorksheetFormat, OnlyAdditionStartsWithAMiddleNumber) {
    struct Case {
        Operation operation;
        int middleDigits;
    };
    const Case cases[] = {{Operation::Addition, 4},
                          {Operation::Subtraction, 0},
                          {Operation::Multiplication, 0},
                          {Operation::Division, 0},
                          {Operation::Variety, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Starts from a default format and sets just the fields that differ, so the comparison
        // also catches a stray value in a field not named here.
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
    EXPECT_EQ(operatorSign(Operation::Addition), "+");
    EXPECT_EQ(operatorSign(Operation::Subtraction), "-");
    EXPECT_EQ(operatorSign(Operation::Multiplication), "x");
    EXPECT_EQ(operatorSign(Operation::Variety), "?");
    EXPECT_EQ(operatorSign(Operation::Division), "\xF6");
    // The sign has to be one byte to fill one screen cell; the UTF-8 form of a division sign would
    // be two.
    EXPECT_EQ(operatorSign(Operation::Division).size(), 1u);
    EXPECT_EQ(operatorSign(Operation::Unknown), "");
}

// The stored and shown names: only the exact text of one of the five reads
// back as an operation, so a damaged record stays unprintable.
TEST(OperationName, NamesReadBackExactly) {
    for (Operation operation : {Operation::Addition, Operation::Subtraction,
                                Operation::Multiplication, Operation::Division, Operation::Variety})
        EXPECT_EQ(operationNamed(operationName(operation)), operation) << operationName(operation);
    // The round trip above would still pass if a name were changed on both sides, so one text is
    // spelled out.
    EXPECT_EQ(operationName(Operation::Multiplication), "Multiplication");
    // Near misses: empty, another word, wrong case, a trailing blank and a shortened name.
    for (const char* text : {"", "Powers", "addition", "Addition ", "Div"})
        EXPECT_EQ(operationNamed(text), Operation::Unknown) << text;
    EXPECT_EQ(operationName(Operation::Unknown), "");
}

TEST(DigitCount, CountsWithoutSignOrLeadingZeros) {
    // Zero counts as one digit. The last value is the smallest int, written as a subtraction
    // because 2147483648 does not fit an int; negating it would overflow.
    const std::pair<int, int> cases[] = {
        {0, 1},   {7, 1},    {9, 1},     {10, 2},   {99, 2},
        {100, 3}, {9999, 4}, {10000, 5}, {-250, 3}, {-2147483647 - 1, 10}};
    for (auto [value, digits] : cases) EXPECT_EQ(digitCount(value), digits) << value;
}
