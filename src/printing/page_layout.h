#pragma once
// The printed pages of a print run as lines of text: worksheet pages with the
// problems stacked or under a division bracket, answer pages with one line of
// answers per row. Every line goes to the channel under the error trap.
#include <functional>

#include "app/app.h"
#include "printing/print_run.h"
#include "printing/problem_set.h"
#include "shell/base/output_channel.h"
#include "worksheet/worksheet_format.h"

// The first problem of page 1 decides: a division sign gives division pages.
bool isDivisionRun(const ProblemSet& problems);

// The rows of worksheet page `page` that follow its five header lines, up to
// the 66th line. False as soon as the user abandons a failed write (abortFlag
// is then 1); nothing more is written then.
bool printWorksheetRows(App& app, OutputChannel& channel, const WorksheetFormat& format,
                        const ProblemSet& problems, int page, const PrintSettings& settings);

// The answer lines of page `page` after its four header lines, and the blank
// lines that end the answer page. False when a write was abandoned.
bool printAnswerRows(App& app, OutputChannel& channel, const WorksheetFormat& format,
                     const ProblemSet& problems, int page);

// Writes the header of one page (to the same channel or the printer); false
// ends the run.
using PageHeaderWriter = std::function<bool(int page)>;

// Pages 1 to pageCount, each its header and then its rows, and the channel
// told where each page ends. False when a header or a write was abandoned.
bool printWorksheetPages(App& app, OutputChannel& channel, const WorksheetFormat& format,
                         const ProblemSet& problems, int pageCount, const PrintSettings& settings,
                         const PageHeaderWriter& header);
bool printAnswerPages(App& app, OutputChannel& channel, const WorksheetFormat& format,
                      const ProblemSet& problems, int pageCount, const PageHeaderWriter& header);
