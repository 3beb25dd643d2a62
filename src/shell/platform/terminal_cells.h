#pragma once
// How one screen cell appears on a curses terminal: the colour pair of its PC
// colours, and what stands in for its glyph where the terminal cannot show
// the PC character itself.
#include <cstdint>

// The PC's eight colours as curses colour numbers (PC blue 1 is curses'
// COLOR_BLUE 4, PC brown 6 is COLOR_YELLOW 3, ...).
int cursesColour(int pcColour);

// Each of the 64 foreground/background combinations has its own pair in 0 to
// 63, so that terminals with only 64 pairs show them all: white on black,
// the pair curses fixes as 0, takes the place of black on black.
int colourPair(int foreground, int background);

// A stand-in for a glyph: a plain ASCII character, or the line-drawing
// character that curses names by this letter of its alternate character set
// (as in ACS_HLINE = 'q').
struct NarrowGlyph {
    char ch;
    bool lineDrawing;
    bool operator==(const NarrowGlyph&) const = default;
};
NarrowGlyph narrowGlyph(char32_t glyph);
