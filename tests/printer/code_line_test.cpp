/*
 * Checks how a printer code line, a name followed by comma-separated numbers, is split into its
 * name and the bytes to send. codeByte is tested on single fields first, then functionName and
 * codeBytes on whole lines.
 */
#include "printer/code_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// An empty byte means that the field must be refused, which differs from a field that reads as 0.
struct FieldCase {
    std::string field;
    std::optional<int> byte;
};

TEST(CodeByte, ReadsTheFieldAsANumberAndRefusesOnlyValuesOutsideAByte) {
    // Reading stops at the first character that is no part of a number, and
    // a field without digits is 0, as every number the program reads.
    const FieldCase cases[] = {
        {"27", 27},
        {"", 0},
        {"   ", 0},
        {" 27", 27},
        {"2 7", 27},
        {"27.5", 28},
        {"26.5", 26},
        {"254.5", 254},
        {"0.4", 0},
        {"+5", 5},
        {"255", 255},
        {"0", 0},
        {"-0.4", 0},
        {"-0.5", 0},
        {"27x", 27},
        {"12x", 12},
        {"abc", 0},
        {"x27", 0},
        {".", 0},
        {"-", 0},
        {"1.2.3", 1},
        {"1e2", 1},
        {"64;", 64},
        {"256", {}},
        {"255.5", {}},
        {"-1", {}},
        {"99999", {}},
        {"300x", {}},
        {std::string(400, '9'), {}},
    };
    for (const FieldCase& c : cases) {
        std::optional<unsigned char> byte = codeByte(c.field);
        // ASSERT rather than EXPECT, since the comparison below reads c.byte and needs both sides
        // to agree that there is a value.
        ASSERT_EQ(byte.has_value(), c.byte.has_value()) << "field \"" << c.field << "\"";
        if (byte) {
            EXPECT_EQ(*byte, *c.byte) << "field \"" << c.field << "\"";
        }
    }
}

TEST(CodeLine, NameIsTextBeforeFirstComma) {
    EXPECT_EQ(functionName("Set Page,27,67,66"), "Set Page");
    EXPECT_EQ(functionName("No codes"), "No codes");
    EXPECT_EQ(functionName(",27"), "");
}

// An empty field after a comma still sends a 0 byte, while an out-of-range one sends nothing.
// Expected strings holding a 0 byte need an explicit length, or they would end at it.
TEST(CodeLine, BytesFollowTheNameInOrder) {
    struct Case {
        std::string line;
        std::string bytes;
    };
    const Case cases[] = {
        {"Reset,27,64", "\x1b@"},
        {"Name only", ""},
        {"Gap,27,,64", std::string("\x1b\0@", 3)},
        {"Trailing,27,", std::string("\x1b\0", 2)},
        {"Comma,", std::string(1, '\0')},
        {"Out of range left out,27,300,64", "\x1b@"},
        {"Text after digits read,27x,64", "\x1b@"},
        {"No digits sent as 0,27,x,64", std::string("\x1b\0@", 3)},
        {"Rounded,27.5, 64", "\x1c@"},
    };
    for (const Case& c : cases) EXPECT_EQ(codeBytes(c.line), c.bytes) << c.line;
}

}  // namespace
