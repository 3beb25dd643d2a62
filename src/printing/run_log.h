#pragma once
// A print run into the print log, from the menus or the command line.
#include <string>

#include "printing/page_builder.h"
#include "printing/page_delivery.h"
#include "printing/print_log.h"
#include "shell/base/clock.h"
#include "shell/platform/file_system.h"

// How a run ended, as its record tells it.
struct RunEnd {
    RunOutcome outcome = RunOutcome::Printed;
    std::string failure;  // what did not get through, in words
    bool answersPrinted = false;
};

// The end of a run whose last delivery to `target` came back as `last`,
// `answers` saying whether that delivery was the answer pages: printed
// when it was done, else given up or failed with what did not get through.
RunEnd runEndOf(const DeliveryTarget& target, const DeliveryResult& last, bool answers);

// Whether a run has left something to log: a file once it is finished (one
// given up or failed is not there), the printer once a worksheet page has
// started on its way, however the run ended.
bool runLeftPages(Destination destination, const DeliveryResult& worksheets,
                  const DeliveryResult& last);

// What the log keeps of a run that left pages.
struct RunFacts {
    const RunPlan& plan;
    Destination destination;
    const RunHeading& heading;
    // The installed printer's Set Page codes the run opened with (sent to
    // the printer, or on a text file's first line), so that a reprint to a
    // file gets them too.
    const std::string& setPageCodes;
    RunEnd end;
};

// The record of the run printed on `date` at `time` ("hh:mm:ss").
PrintRecord printRecordOf(const RunFacts& run, const CalendarDate& date, const std::string& time);

// Appends the run to the print log. 0 or the error number of the log's failure.
int logPrintRun(FileSystem& files, const Clock& clock, const RunFacts& run);
