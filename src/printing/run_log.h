#pragma once
// A print run into the print log, from the menus or the command line.
#include <string>

#include "printing/print_log.h"
#include "printing/run_pages.h"
#include "shell/ui/console.h"

// The record of a run whose worksheet pages went out; date and time as the
// clock gives them ("mm-dd-yyyy", "hh:mm:ss").
PrintRecord printRecordOf(const RunPages& run, const std::string& clockDate,
                          const std::string& clockTime);

// Appends the run to the print log, with the Set Page codes the run opened
// with (sent to the printer, or on a text file's first line), so that a
// reprint to a file gets them too. 0 or the error number of the log's failure.
int logPrintRun(RunPages& run);

// The menus' report of a run the log could not take: once, on line 25,
// until a key is pressed.
void tellNotLogged(Console& console);
inline const std::string NotLoggedText =
    " This run is not in the print log: SUMWELL3.LOG cannot be "
    "written - any key ";
