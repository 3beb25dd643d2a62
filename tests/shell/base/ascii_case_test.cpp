#include "shell/base/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

// Names and sort keys hold CP437 bytes: only a to z may change.
TEST(AsciiUpper, OnlyTheAsciiLettersChange) {
    EXPECT_EQ(asciiUpper(std::string("week 1: az AZ {`@[")), "WEEK 1: AZ AZ {`@[");
    const std::string cp437("\x82\x84\xE1\xA4 \x7F", 6);  // accented letters, beta, n tilde
    EXPECT_EQ(asciiUpper(cp437), cp437);
    EXPECT_EQ(asciiUpper('q'), 'Q');
    EXPECT_EQ(asciiUpper('\0'), '\0');
}
