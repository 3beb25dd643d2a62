#pragma once
// A print run into the print log, from the menus or the command line.
#include <string>

#include "printing/page_builder.h"
#include "printing/print_log.h"
#include "shell/base/clock.h"
#include "shell/platform/file_system.h"

// What the log keeps of a run whose worksheet pages went out.
struct RunFacts {
    const RunPlan& plan;
    Destination destination;
    const RunHeading& heading;
    // The installed printer's Set Page codes the run opened with (sent to
    // the printer, or on a text file's first line), so that a reprint to a
    // file gets them too.
    const std::string& setPageCodes;
};

// The record of the run printed on `date` at `time` ("hh:mm:ss").
PrintRecord printRecordOf(const RunFacts& run, const CalendarDate& date, const std::string& time);

// Appends the run to the print log. 0 or the error number of the log's failure.
int logPrintRun(FileSystem& files, const Clock& clock, const RunFacts& run);
