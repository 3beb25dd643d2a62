#pragma once
// The text of a print job cut into sheets: a sheet holds up to 66 lines, a
// form feed ends the sheet it stands on. Each line is its characters as
// Unicode code points, one per print column.
#include <string>
#include <string_view>
#include <vector>

constexpr int SheetLines = 66;
constexpr int SheetColumns = 80;

using SheetLine = std::u32string;
using Sheet = std::vector<SheetLine>;

// `bytes` are PC characters, or UTF-8 when they read as UTF-8 throughout and
// hold at least one character beyond ASCII. Lines end with LF (a CR before it
// is dropped); tabs stop every 8 columns. A line that holds ESC is a line of
// printer codes and prints empty; other control bytes print nothing. A form
// feed on a sheet that has no line yet starts no further sheet, so a full
// page followed by a form feed is still one sheet.
std::vector<Sheet> splitSheets(std::string_view bytes);

// The widest line of all sheets, at least SheetColumns.
int columnsNeeded(const std::vector<Sheet>& sheets);
