#pragma once
// Edits one line of text in place, overwrite style, in a field whose place,
// width, label and ending keys the mode chooses.
#include <functional>
#include <string>

#include "shell/base/date_placeholder.h"
#include "shell/ui/console.h"

// The field a caller asks for.
enum class EditMode {
    FormatName,
    HeaderLine,
    CodeLine,
    PrinterName,
    GeneralText,
    FileName,
    OutputFileBrowser,
    OutputFileSetup,
    SearchString,
};

// How the user left the field. The record modes (header line, code line,
// printer name) end in all of these; the others only in Entered and Escaped.
// Escaped leaves the text as it was given: the caller cancels on it.
enum class EditEnding {
    Entered,
    MakeActive,  // F5 in the header line
    Previous,    // Up or PgUp
    Next,        // Down or PgDn
    EraseAll,    // F4 in the header line, F1 in the code line and printer name
    Escaped,
};

// F3 in the header line prints the working text as a sample page heading through this.
using SampleHeadingPrinter = std::function<void(const std::string& heading)>;

EditEnding LineEditor(Console& console, std::string& text, EditMode mode,
                      const SampleHeadingPrinter& printSample = {});
