/*
 * Checks that CP437 bytes turn into the right Unicode characters, singly and as UTF-8 text.
 */
#include "shell/base/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, GlyphsOfThePcCharacterSet) {
    const std::pair<int, char32_t> cases[] = {
        {0, U' '},        {1, U'\u263A'},   {7, U'\u2022'},   {24, U'\u2191'},  {25, U'\u2193'},
        {26, U'\u2192'},  {27, U'\u2190'},  {31, U'\u25BC'},  {65, U'A'},       {127, U'\u2302'},
        {128, U'\u00C7'}, {176, U'\u2591'}, {179, U'\u2502'}, {191, U'\u2510'}, {192, U'\u2514'},
        {196, U'\u2500'}, {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'}, {225, U'\u00DF'},
        {246, U'\u00F7'}, {249, U'\u2219'}, {254, U'\u25A0'}, {255, U'\u00A0'},
    };
    for (auto [byte, glyph] : cases)
        EXPECT_EQ(cp437ToUnicode(static_cast<unsigned char>(byte)), glyph) << byte;
}

TEST(Cp437, EveryByteAboveTheControlsHasItsOwnGlyph) {
    // Byte 0 is left out because it reads as a blank, as byte 32 does, and would spoil the count
    // of distinct glyphs.
    std::set<char32_t> glyphs;
    for (int byte = 1; byte < 256; ++byte)
        glyphs.insert(cp437ToUnicode(static_cast<unsigned char>(byte)));
    EXPECT_EQ(glyphs.size(), 255u);
}

TEST(Cp437, EncodesAsUtf8) {
    // Byte 1 comes out as its picture, not as a control character.
    EXPECT_EQ(cp437ToUtf8("a\xb3\x01\xdb"), "a│☺█");
    std::string four;
    // A character beyond U+FFFF needs the four-byte form.
    appendUtf8(four, U'\U0001F600');
    EXPECT_EQ(four, "\xF0\x9F\x98\x80");
}

}  // namespace
