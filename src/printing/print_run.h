#pragma once
// One print run: the worksheet pages and, on request, the answer pages, to the
// printer or to a text file whose name the user types.
#include <string>

#include "app/app.h"
#include "printing/page_header.h"
#include "printing/print_settings.h"
#include "printing/problem_set.h"
#include "worksheet/worksheet_format.h"

// The menus' report of a run the log could not take: once, on line 25,
// until a key is pressed.
inline const std::string NotLoggedText =
    " This run is not in the print log: SUMWELL3.LOG cannot be "
    "written - any key ";

// Answers true only when the user left the file-name entry with Esc, so the
// print options can offer the destination menu again on the same problems.
bool runPrint(App& app, const WorksheetFormat& format, const ProblemSet& problems, int pageCount,
              const PrintSettings& settings, Origin origin, Destination destination);
