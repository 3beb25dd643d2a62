/*
 * Judges how a run ended, decides whether it belongs in the log, and copies its facts into a
 * record that is then appended.
 */
#include "printing/run_log.h"

#include "printing/print_log_file.h"
#include "shell/base/visible_text.h"

RunEnd runEndOf(const DeliveryTarget& target, const DeliveryResult& last, bool answers) {
    if (last.done()) return {RunOutcome::Printed, "", answers};
    RunOutcome outcome =
        last.outcome == DeliveryOutcome::GivenUp ? RunOutcome::GivenUp : RunOutcome::Failed;
    // A failed answer delivery records no printed answers, even when `answers` is true.
    return {outcome, deliveryFailure(target, answers, last), false};
}

bool runLeftPages(Destination destination, const DeliveryResult& worksheets,
                  const DeliveryResult& last) {
    // For the printer `last` plays no part: one started worksheet page is enough, whatever failed
    // later.
    return destination == Destination::File ? last.done() : worksheets.pagesStarted > 0;
}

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
    // Codes are copied for the run's own pages; with 2 pages, slots 2 to 4 keep the record's
    // defaults.
    for (int page = 1; page <= run.plan.pageCount; ++page)
        record.codes[pageSlot(page)] = run.heading.codes[pageSlot(page)];
    record.problems = run.plan.problems;
    record.outcome = run.end.outcome;
    // A file's name is the user's; the log holds no control character.
    record.failure = visibleText(run.end.failure);
    record.answersPrinted = run.end.answersPrinted;
    return record;
}

int logPrintRun(FileSystem& files, const Clock& clock, const RunFacts& run) {
    return appendToPrintLog(files, printRecordOf(run, clock.today(), clock.currentTime()));
}
