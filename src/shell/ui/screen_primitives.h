#pragma once
// The shared drawing operations every screen is made of. They leave the
// console colour at the last colour they used.
#include <cstddef>
#include <string_view>

#include "shell/base/cp437.h"
#include "shell/ui/console.h"

// A single-line box over rows row..row+height, columns col..col+width-1, with
// a black shadow one column right and one row below.
void ShadowBox(Console& console, int row, int col, int width, int height, int fg, int bg);

// Blanks height+1 rows of `width` columns from (row, col), the rows a
// ShadowBox of that width and height covers.
void clearArea(Console& console, int row, int col, int width, int height, int fg, int bg);

void flushKeys(Console& console);

void AnswersBox(Console& console, int row, int col, int width, int height, int fg, int bg);
void DestinationBox(Console& console, int row, int col, int width, int height, int fg, int bg);
void PagesBox(Console& console, int pages);

constexpr std::size_t KeyHelpWidth = 80;

// Row 25 in white on blue with the cursor hidden: exactly the given text,
// which callers build to 80 columns; any other width throws std::logic_error,
// so every screen test that draws a line checks its width.
void keyHelpLine(Console& console, std::string_view text);
// "<Esc> - exit" alone on row 25.
void escOnlyHelpLine(Console& console);
// Row 25: 34 blanks, "PLEASE WAIT", 35 blanks in blue on cyan.
void pleaseWait(Console& console);
// Row 25: `left` blanks in white on blue, the message in white on red, then
// white-on-blue blanks up to column 80.
void alertLine(Console& console, int left, std::string_view message);
// The same, centred on the line.
void centredAlertLine(Console& console, std::string_view message);
