#pragma once
// Text on its way to a terminal, wherever it came from: a saved name, a
// heading, an argument. Control characters are written as they are shown in
// a terminal's own listings (^[ for Esc, M-^[ for its 8-bit form), so that no
// text can move the cursor, clear the screen or retitle the window.
#include <string>
#include <string_view>

// Text of the PC character set, as the program's files hold it: control
// bytes as ^X, every other byte as its glyph in UTF-8.
std::string visibleCp437(std::string_view bytes);

// Text as a shell hands it on, taken as UTF-8: control characters as ^X and
// M-^X, and a byte that is no part of UTF-8 as M- and the byte below 128.
std::string visibleText(std::string_view text);
