#pragma once
// How one screen cell appears on a terminal: the terminal colour of its PC
// colours, and what stands in for its glyph where the terminal cannot show
// the PC character itself.
#include <array>
#include <cstdint>
#include <string>

struct TerminalCapabilities;

// The PC's eight colours as the terminal's colour numbers (PC blue 1 is
// COLOR_BLUE 4, PC brown 6 is COLOR_YELLOW 3, ...).
int cursesColour(int pcColour);

// A stand-in for a glyph: a plain ASCII character, or the line-drawing
// character that the alternate character set names by this letter (as in
// ACS_HLINE = 'q').
struct NarrowGlyph {
    char ch;
    bool lineDrawing;
    bool operator==(const NarrowGlyph&) const = default;
};
NarrowGlyph narrowGlyph(char32_t glyph);

// What the terminal is sent for one of the 256 bytes.
struct TerminalGlyph {
    std::string bytes = " ";  // one column wide
    bool alternate = false;   // from the alternate character set
    bool solid = false;       // the whole cell in the foreground colour
};

// Every byte's glyph for the terminal in the user's locale (LC_CTYPE): the
// PC's own glyph where the locale can encode it, else a line-drawing or
// plain stand-in. The full block is a cell filled with its colour in every
// locale, so a shadow is darkened cells wherever it is drawn.
std::array<TerminalGlyph, 256> terminalGlyphs(const TerminalCapabilities& capabilities);
