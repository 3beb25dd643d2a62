#pragma once
// Characters a page draws as lines or areas instead of as letters, so that
// they join from cell to cell and line to line: the box-drawing lines, the
// block shades, the underscore (rules and the division bracket's top) and the
// light shade, which printers of laser type print as a line over the cell.
#include <optional>

// How many strokes (0, 1 or 2) leave the centre of the cell towards each side.
struct BoxArms {
    int left = 0;
    int right = 0;
    int up = 0;
    int down = 0;
};

// An area of the cell filled with a grey level (0 white .. 1 black), in
// fractions of the cell.
struct CellFill {
    double x = 0, y = 0, width = 1, height = 1;
    double grey = 1;
};

enum class CellRule { Overline, Underline };

struct CellShape {
    std::optional<BoxArms> arms;
    std::optional<CellFill> fill;
    std::optional<CellRule> rule;
};

// Nothing for a character that is printed as a letter.
std::optional<CellShape> cellShape(char32_t c);
