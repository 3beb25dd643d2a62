#pragma once
// The text of a print job cut into sheets: a sheet holds up to 66 lines of up
// to 80 columns, a form feed ends the sheet it stands on. Each line is its
// characters as Unicode code points, one per print column.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int SheetLines = 66;
constexpr int SheetColumns = 80;

using SheetLine = std::u32string;
using Sheet = std::vector<SheetLine>;

struct SheetText {
    std::vector<Sheet> sheets;
    int cutLines = 0;  // lines that were longer than SheetColumns
};

using SheetSink = std::function<void(const Sheet&)>;

// `bytes` are PC characters, or UTF-8 when they read as UTF-8 throughout and
// hold at least one character beyond ASCII. Lines end with LF (a CR before it
// is dropped); tabs stop every 8 columns; a longer line is cut after column
// 80. A line that holds ESC is a line of printer codes and prints empty;
// other control bytes print nothing. A form feed on a sheet that has no line
// yet starts no further sheet, so a full page followed by a form feed is
// still one sheet.
SheetText splitSheets(std::string_view bytes);
// The same sheets, each handed to `sink` once it is complete, so that a long
// text need not be held as sheets all at once; answers the lines cut.
int readSheets(std::string_view bytes, const SheetSink& sink);

// Why `bytes` are no text of pages, in words for a message; nothing when
// they are. Empty input is none, and neither is input with a NUL byte or,
// outside a line of printer codes, a control byte other than tab, line
// feed, carriage return, form feed and the end-of-file mark (26).
std::optional<std::string> notTextBecause(std::string_view bytes);
