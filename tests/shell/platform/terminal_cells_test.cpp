#include "shell/platform/terminal_cells.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

#include "shell/base/cp437.h"
#include "shell/platform/terminal_capabilities.h"
#include "support/character_type_locale.h"

namespace {

TEST(TerminalCells, PcColoursMapToCursesColours) {
    // The index is the PC number: 1 is blue here but COLOR_BLUE is 4, and 4 is red but COLOR_RED
    // is 1.
    const int expected[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(cursesColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(TerminalCells, NarrowGlyphsStandInForThePcCharacters) {
    struct Case {
        unsigned char byte;
        NarrowGlyph expected;
    };
    // With true, the character is a letter of the terminal's line-drawing set, not text: single
    // and double lines, 196 and 205, share 'q'. With false it is ASCII, down to '?' for byte 130.
    const Case cases[] = {
        {'A', {'A', false}}, {' ', {' ', false}}, {196, {'q', true}}, {205, {'q', true}},
        {179, {'x', true}},  {186, {'x', true}},  {218, {'l', true}}, {191, {'k', true}},
        {192, {'m', true}},  {217, {'j', true}},  {201, {'l', true}}, {188, {'j', true}},
        {195, {'t', true}},  {180, {'u', true}},  {194, {'w', true}}, {193, {'v', true}},
        {197, {'n', true}},  {219, {'0', true}},  {176, {'h', true}}, {24, {'-', true}},
        {25, {'.', true}},   {26, {'+', true}},   {27, {',', true}},  {249, {'~', true}},
        {246, {'/', false}}, {255, {' ', false}}, {0, {' ', false}},  {130, {'?', false}},
    };
    for (const Case& c : cases) {
        NarrowGlyph got = narrowGlyph(cp437ToUnicode(c.byte));
        EXPECT_EQ(got, c.expected) << "byte " << int(c.byte) << " gave '" << got.ch << "'";
    }
}

TEST(TerminalCells, NoByteReachesTheTerminalAsAControlCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        NarrowGlyph glyph = narrowGlyph(cp437ToUnicode(static_cast<unsigned char>(byte)));
        EXPECT_GE(glyph.ch, 32) << "byte " << byte;
        EXPECT_LT(glyph.ch, 127) << "byte " << byte;
    }
}

}  // namespace

namespace {

TerminalCapabilities vt100LineDrawing() {
    TerminalCapabilities caps;
    caps.alternateOn = "\x0e";
    caps.alternateOff = "\x0f";
    // '0', the full block's letter, is not in the list, so the block has to come out solid without
    // it.
    for (char letter : std::string("qxlkmjtuvwn"))
        caps.lineDrawing[static_cast<unsigned char>(letter)] = letter;
    return caps;
}

TEST(TerminalGlyphs, FullBlockIsASolidCellInEveryLocaleAndLinesFollowTheLocale) {
    struct Case {
        const char* locale;
        std::string horizontal;
        bool alternate;
    };
    for (const Case& c : {Case{"C", "q", true}, Case{"C.UTF-8", "\u2500", false}}) {
        SCOPED_TRACE(c.locale);
        // The locale must be set before the table is built: byte 196 becomes "q" with the shift in
        // C, but U+2500 itself in UTF-8.
        CharacterTypeLocale locale(c.locale);
        if (!locale.ok()) GTEST_SKIP() << "locale " << c.locale << " is not installed";
        auto glyphs = terminalGlyphs(vt100LineDrawing());
        EXPECT_TRUE(glyphs[219].solid);
        EXPECT_EQ(glyphs[196].bytes, c.horizontal);
        EXPECT_EQ(glyphs[196].alternate, c.alternate);
        EXPECT_EQ(glyphs['A'].bytes, "A");
        EXPECT_FALSE(glyphs['A'].solid);
    }
}

TEST(TerminalGlyphs, LinesWithoutAnAlternateCharacterGetCursesPlainStandIns) {
    CharacterTypeLocale locale("C");
    ASSERT_TRUE(locale.ok());
    // With no shift strings there is nothing to switch sets with, so "-" must be marked as
    // ordinary text.
    auto glyphs = terminalGlyphs(TerminalCapabilities{});
    EXPECT_EQ(glyphs[196].bytes, "-");
    EXPECT_EQ(glyphs[179].bytes, "|");
    EXPECT_EQ(glyphs[218].bytes, "+");
    EXPECT_FALSE(glyphs[196].alternate);
}

}  // namespace
