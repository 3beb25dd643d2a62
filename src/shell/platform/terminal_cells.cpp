#include "shell/platform/terminal_cells.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <array>
#include <climits>
#include <cwchar>

#include "shell/base/cp437.h"
#include "shell/platform/terminal_capabilities.h"

namespace {

// Indexed by PC colour, where bit 0 is blue and bit 2 is red; curses has these two the other way
// round. So cyan 3 becomes 6, while magenta 5 stays 5.
constexpr std::array<int, 8> pcToCurses{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct Substitute {
    char32_t glyph;
    NarrowGlyph narrow;
};

constexpr NarrowGlyph line(char letter) {
    return {letter, true};
}
constexpr NarrowGlyph plain(char ch) {
    return {ch, false};
}

// Single and double frames both become the single lines of the terminal's
// alternate character set.
constexpr Substitute Substitutes[] = {
    {U'\u2502', line('x')},  {U'\u2551', line('x')},  // vertical
    {U'\u2500', line('q')},  {U'\u2550', line('q')},  // horizontal
    {U'\u250C', line('l')},  {U'\u2554', line('l')},  {U'\u2552', line('l')},
    {U'\u2553', line('l')},  {U'\u2510', line('k')},  {U'\u2557', line('k')},
    {U'\u2555', line('k')},  {U'\u2556', line('k')},  {U'\u2514', line('m')},
    {U'\u255A', line('m')},  {U'\u2558', line('m')},  {U'\u2559', line('m')},
    {U'\u2518', line('j')},  {U'\u255D', line('j')},  {U'\u255B', line('j')},
    {U'\u255C', line('j')},  {U'\u251C', line('t')},  {U'\u2560', line('t')},
    {U'\u255E', line('t')},  {U'\u255F', line('t')},  {U'\u2524', line('u')},
    {U'\u2563', line('u')},  {U'\u2561', line('u')},  {U'\u2562', line('u')},
    {U'\u252C', line('w')},  {U'\u2566', line('w')},  {U'\u2564', line('w')},
    {U'\u2565', line('w')},  {U'\u2534', line('v')},  {U'\u2569', line('v')},
    {U'\u2567', line('v')},  {U'\u2568', line('v')},  {U'\u253C', line('n')},
    {U'\u256C', line('n')},  {U'\u256A', line('n')},  {U'\u256B', line('n')},
    {U'\u2588', line('0')},  {U'\u2584', line('0')},  {U'\u258C', line('0')},
    {U'\u2590', line('0')},  {U'\u2580', line('0')},  {U'\u25A0', line('0')},  // blocks
    {U'\u2591', line('h')},  {U'\u2592', line('a')},  {U'\u2593', line('a')},  // shades
    {U'\u2191', line('-')},  {U'\u25B2', line('-')},                           // up
    {U'\u2193', line('.')},  {U'\u25BC', line('.')},                           // down
    {U'\u2192', line('+')},  {U'\u25BA', line('+')},                           // right
    {U'\u2190', line(',')},  {U'\u25C4', line(',')},                           // left
    {U'\u2022', line('~')},  {U'\u2219', line('~')},  {U'\u00B7', line('~')},  // bullets
    {U'\u00B0', line('f')},  {U'\u00B1', line('g')},  {U'\u2264', line('y')},
    {U'\u2265', line('z')},  {U'\u03C0', line('{')},  {U'\u00A3', line('}')},
    {U'\u00F7', plain('/')}, {U'\u00A0', plain(' ')},
};

// The ASCII character nearest in shape to a line-drawing letter the terminal
// has no alternate character for, so that frames and arrows still read.
char plainLineDrawing(char letter) {
    // The default serves the corners, tees and crossings, which all become '+'; any letter newly
    // added to the table lands there too unless it gets a case.
    switch (letter) {
        case 'q':
            return '-';
        case 'x':
            return '|';
        case '-':
            return '^';
        case '.':
            return 'v';
        case ',':
            return '<';
        case '+':
            return '>';
        case '~':
            return 'o';
        case 'f':
            return '\'';
        case 'y':
            return '<';
        case 'z':
            return '>';
        case '{':
            return '*';
        case '}':
            return 'f';
        case 'h':
        case 'a':
        case '0':
        case 'g':
            return '#';
        default:
            return '+';
    }
}

// The glyph in the locale's encoding, when it shows in one column.
bool encodeInLocale(char32_t glyph, std::string& bytes) {
    if (glyph >= 32 && glyph < 127) {
        bytes.assign(1, static_cast<char>(glyph));
        return true;
    }
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    auto wide = static_cast<wchar_t>(glyph);
    std::size_t length = std::wcrtomb(encoded, wide, &state);
    // A glyph that takes no column or two would shift the rest of its row, so it is refused like
    // one the locale cannot encode. `bytes` is left untouched on failure. In UTF-8, U+2502 passes
    // with three bytes and a width of 1.
    if (length == static_cast<std::size_t>(-1) || wcwidth(wide) != 1) return false;
    bytes.assign(encoded, length);
    return true;
}

TerminalGlyph glyphFor(unsigned char byte, const TerminalCapabilities& capabilities) {
    TerminalGlyph out;
    // Tested before the locale is asked, so the block is solid even where it could be encoded. The
    // bytes stay the default space, and the flag asks for the fill.
    if (byte == cp437::FullBlock) {
        out.solid = true;
        return out;
    }
    char32_t glyph = cp437ToUnicode(byte);
    if (encodeInLocale(glyph, out.bytes)) return out;
    NarrowGlyph narrow = narrowGlyph(glyph);
    if (!narrow.lineDrawing) {
        out.bytes.assign(1, narrow.ch);
        return out;
    }
    // The index stays below 128 because the letters in the substitute table are all ASCII.
    char alternate = capabilities.lineDrawing[static_cast<unsigned char>(narrow.ch)];
    // Both switches are needed: without the one that turns the set off, text after the glyph would
    // be drawn as line drawing as well.
    bool canSwitch = !capabilities.alternateOn.empty() && !capabilities.alternateOff.empty();
    if (alternate != 0 && canSwitch) {
        out.bytes.assign(1, alternate);
        out.alternate = true;
    } else {
        // A double horizontal line, U+2550, arrives here as 'q' and goes out as '-'.
        out.bytes.assign(1, plainLineDrawing(narrow.ch));
    }
    return out;
}

}  // namespace

std::array<TerminalGlyph, 256> terminalGlyphs(const TerminalCapabilities& capabilities) {
    std::array<TerminalGlyph, 256> glyphs;
    // The counter is wider than a byte on purpose: an unsigned char would wrap from 255 to 0 and
    // the loop would never end.
    for (std::size_t byte = 0; byte < glyphs.size(); ++byte)
        glyphs[byte] = glyphFor(static_cast<unsigned char>(byte), capabilities);
    return glyphs;
}

int cursesColour(int pcColour) {
    // The mask drops the intensity bit and keeps the index inside the table: bright red 12 becomes
    // 4, which gives COLOR_RED.
    return pcToCurses[pcColour & 7];
}

// Gives an answer for any glyph: printable ASCII stands for itself, U+2554 becomes the
// line-drawing letter 'l', and a glyph without an entry becomes '?'.
NarrowGlyph narrowGlyph(char32_t glyph) {
    if (glyph >= 32 && glyph < 127) return plain(static_cast<char>(glyph));
    for (const Substitute& s : Substitutes)
        if (s.glyph == glyph) return s.narrow;
    return plain('?');
}
