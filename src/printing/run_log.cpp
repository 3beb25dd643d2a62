#include "printing/run_log.h"

#include "printing/print_log_file.h"

PrintRecord printRecordOf(const RunFacts& run, const CalendarDate& date, const std::string& time) {
    PrintRecord record;
    record.date = isoDateText(date);
    record.time = time;
    record.destination = run.destination;
    record.format = run.plan.format;
    record.settings = run.plan.settings;
    record.pageCount = run.plan.pageCount;
    record.heading = run.heading.heading;
    record.setPageCodes = run.setPageCodes;
    for (int page = 1; page <= run.plan.pageCount; ++page)
        record.codes[page - 1] = run.heading.codes[page - 1];
    record.problems = run.plan.problems;
    return record;
}

int logPrintRun(FileSystem& files, const Clock& clock, const RunFacts& run) {
    return appendToPrintLog(files, printRecordOf(run, clock.today(), clock.currentTime()));
}
