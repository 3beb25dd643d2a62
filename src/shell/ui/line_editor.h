#pragma once
// Edits one line of text in place, overwrite style, in a field whose place,
// width, label and ending keys the mode chooses.
#include <functional>
#include <string>

#include "shell/ui/console.h"

namespace editmode {
constexpr int FormatName = 1;
constexpr int HeaderLine = 2;
constexpr int CodeLine = 3;
constexpr int PrinterName = 33;
constexpr int GeneralText = 4;
constexpr int FileName = 5;
constexpr int OutputFileBrowser = 6;
constexpr int OutputFileSetup = 7;
constexpr int SearchString = 333;
// Modes handed back
constexpr int MakeActive = 7;  // F5 in mode 2
constexpr int Previous = 8;    // Up or PgUp
constexpr int Next = 9;        // Down or PgDn
constexpr int EraseAll = 10;   // F4 in mode 2, F1 in modes 3 and 33
constexpr int Escaped = 27;    // Esc in modes 2, 3 and 33
}  // namespace editmode

// The text handed back when the user leaves modes 1, 4 to 7 and 333 with Esc.
inline const std::string cancelMarker(21, '2');

// F3 in mode 2 prints the working text as a sample page heading through this.
using SampleHeadingPrinter = std::function<void(const std::string& heading)>;

void LineEditor(Console& console, std::string& text, int& mode,
                const SampleHeadingPrinter& printSample = {});
