#pragma once
// The print log as the verbs read it, the one-line summary of a run that
// `log` and `reprint` show, and the page codes that `print` reports too.
#include <array>
#include <string>

#include "printing/print_log.h"
#include "verbs/verb_context.h"

// Reads SUMWELL3.LOG, telling each damaged line on stderr. False when there
// is no log (`missing` set) or it cannot be read (told on stderr).
bool readLoggedRuns(const VerbContext& context, PrintLog& log, bool& missing);

// " 417-1 522-2 931-3": the codes of pages 1 to pageCount, as both the
// summary of a logged run and the report of a new one end.
std::string pageCodesText(const std::array<std::string, ProblemSet::MaxPages>& codes,
                          int pageCount);

// "2026-12-24 09:15:02  Addition        3 pages  to file     417-1 522-2 931-3"
std::string runSummary(const PrintRecord& record);

// The first problem of page 1 as a pupil reads it: "45.2 + 12.7", "4.5 ) 91.35".
std::string firstProblem(const PrintRecord& record);
