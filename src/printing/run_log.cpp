/*
 * Copies what a print run carries into one PrintRecord, stamped with the app's clock, and appends
 * it to the print log; a failure comes back as a number, and the alert for it is a separate call.
 */
#include "printing/run_log.h"

#include "printing/print_log_file.h"
#include "shell/ui/screen_primitives.h"

PrintRecord printRecordOf(const RunPages& run, const std::string& clockDate,
                          const std::string& clockTime) {
    PrintRecord record;
    record.date = isoDate(clockDate);
    record.time = clockTime;
    record.destination = run.destination;
    record.format = run.format;
    record.settings = run.settings;
    record.pageCount = run.pageCount;
    record.heading = run.header.heading;
    record.setPageCodes = run.setPageCodes;
    // Pages count from 1 but codes from 0: a run of 3 pages fills codes[0] to codes[2].
    for (int page = 1; page <= run.pageCount; ++page)
        record.codes[page - 1] = run.header.codes[page - 1];
    record.problems = run.problems;
    return record;
}

int logPrintRun(RunPages& run) {
    PrintRecord record =
        printRecordOf(run, run.app.clock.currentDate(), run.app.clock.currentTime());
    return appendToPrintLog(run.app.files, record);
}

void tellNotLogged(Console& console) {
    centredAlertLine(console, NotLoggedText);
    flushKeys(console);
    console.waitKey();
}
