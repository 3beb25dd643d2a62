#pragma once
// One print run: the worksheet pages and, on request, the answer pages, to the
// printer or to a text file whose name the user types.
#include <string>

#include "app/app.h"
#include "printer/print_pickers.h"
#include "printing/page_header.h"
#include "printing/problem_set.h"
#include "worksheet/worksheet_format.h"

// The settings the print options screen lets the user change; reset to these
// defaults on every visit.
struct PrintSettings {
    // The rule under a problem: 45, 95, 196 or 176.
    int lineType = printdefault::LineType;
    int divisionLayout = printdefault::DivisionLayout;  // 1 to 6
    // 1 align, 2 right-justify, 3 mixture, 4 default.
    int numberPosition = printdefault::NumberPosition;
};

// Answers true only when the user left the file-name entry with Esc, so the
// print options can offer the destination menu again on the same problems.
bool runPrint(App& app, const WorksheetFormat& format, const ProblemSet& problems, int pageCount,
              const PrintSettings& settings, Origin origin, Destination destination);
