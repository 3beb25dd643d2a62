#pragma once
// `sumwell3 print NAME`: a saved format printed as the formats browser
// prints it, without the menus, and logged like any run; with --class, a
// class run (class_run.h).
#include <optional>
#include <string>

#include "formats/format_table.h"
#include "printing/print_log.h"
#include "verbs/verb_context.h"
#include "worksheet/worksheet_format.h"

int printVerb(const VerbContext& context, const PrintRequest& request);

// The format of `slot` as a run prints it: the same-width rule applied and
// the answers with `answerDecimals` places, else the most it allows. The
// one line that refuses those places, or "".
std::string printableFormat(const FormatTable& table, int slot, std::optional<int> answerDecimals,
                            WorksheetFormat& format);

// The active heading with today's date, or none when it cannot be read, as
// the menus print it.
std::string activeHeading(const VerbContext& context);

// The installed printer's Set Page codes; none when its file cannot be read.
std::string setPageCodesInForce(const VerbContext& context);

// Appends a record to the print log; false, after telling so on stderr,
// when the log cannot be written (the run goes on).
bool logRecord(const VerbContext& context, const PrintRecord& record);
