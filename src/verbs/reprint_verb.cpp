/*
 * Finds a logged run by page code, date and number, and sends its pages out again from what the
 * record holds. reprintVerb checks the request first, then opens the log; a pupil or a class file
 * goes to its own function, and a code goes through findRuns to rebuildRun. Reading the log is a
 * two-stage sieve: the opening of a line is tried first, and only a line that may match is decoded
 * and tested again. Several matches without a run number end in a list instead of a reprint.
 */
#include "verbs/reprint_verb.h"

#include <cctype>

#include "shell/base/calendar_days.h"
#include "shell/base/cp437.h"
#include "shell/base/visible_text.h"
#include "verbs/class_reprint.h"
#include "verbs/logged_runs.h"
#include "verbs/page_delivery.h"

namespace {

// The length is tested first, so that a text too short answers false instead of being read past
// its end.
bool digits(const std::string& text, std::size_t from, std::size_t count) {
    if (text.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Whether the codes of pages 1 to pageCount carry `code`: of a record, or
// of the opening of a line.
template <class Codes>
bool codesCarry(const Codes& codes, int pageCount, const PageCode& code) {
    // Code 417 with page 2 matches only a run whose second page carries 417; with page 0 any page
    // will do. A page beyond pageCount is not looked at, so 417-4 does not match a run of three
    // pages.
    for (int page = 1; page <= pageCount; ++page)
        if (codes[pageSlot(page)] == code.code && (code.page == 0 || code.page == page))
            return true;
    return false;
}

// A true answer only means the line is worth decoding; matches() decides on the full record.
bool openingMayMatch(const RecordOpening& opening, const PageCode& code, const std::string& date) {
    return codesCarry(opening.codes, opening.pageCount, code) &&
           (date.empty() || opening.date == date);
}

bool matches(const PrintRecord& record, const PageCode& code, const std::string& date) {
    return codesCarry(record.codes, record.pageCount, code) &&
           (date.empty() || record.date == date);
}

std::string candidateLine(int number, const PrintRecord& record) {
    return "  --run " + std::to_string(number) + "  " + runSummary(record) +
           "  first problem: " + firstProblem(record);
}

// The caller must say which run is meant: a question back, not a failure.
int listRuns(const VerbContext& context, const FoundRuns& found, const std::string& code) {
    context.warn(std::to_string(found.count) + " runs carry the code " + code +
                 "; pick one with --date or --run N:");
    for (const std::string& line : found.listed) context.err << line << '\n';
    // The count goes on after the list is full: with 23 runs, 20 are listed and the last line
    // offers --run 21 to 23.
    int unlisted = found.count - static_cast<int>(found.listed.size());
    if (unlisted > 0)
        context.err << "  ... and " << unlisted << " older ones (--run " << ListedRuns + 1 << " to "
                    << found.count << ")\n";
    return exitstatus::Usage;
}

// A record from before runs told whether their answers went out counts as
// having printed them.
bool printedAnswers(const PrintRecord& record) {
    return record.answersPrinted.value_or(true);
}

}  // namespace

std::string pupilOnPage(const PrintRecord& record) {
    return record.pupil ? utf8ToCp437(record.pupil->name) : "";
}

// Asking for one kind of page overrides what the record says, so answers can come back from a run
// that printed none. Only AsPrinted looks at whether they went out.
VerbDelivery deliveryOf(const ReprintRequest& request, const PrintRecord& record) {
    switch (request.pages) {
        case ReprintPages::WorksheetsOnly:
            return {request.outputFile, true, false};
        case ReprintPages::AnswersOnly:
            return {request.outputFile, false, true};
        case ReprintPages::AsPrinted:
            break;
    }
    return {request.outputFile, true, printedAnswers(record)};
}

int rebuildRun(const VerbContext& context, const PrintRecord& record,
               const ReprintRequest& request) {
    // A broken-off run is still rebuilt in full, so this warns and goes on. A record that holds no
    // outcome gets no warning.
    if (record.outcome && *record.outcome != RunOutcome::Printed)
        context.warn("the run of " + record.date + " " + record.time + " did not print in full (" +
                     runEnding(record) + "); its pages come back as they were drawn");
    VerbDelivery delivery = deliveryOf(request, record);
    PrintSettings settings = record.settings;
    if (request.typeSize) settings.typeSize = *request.typeSize;
    // Format, problems, page codes and heading are taken from the record, not drawn anew; that is
    // what makes the pages the same as those of the logged run.
    RunPlan plan{record.format, record.problems, record.pageCount, settings};
    RunHeading heading{record.heading, record.codes, pupilOnPage(record)};
    // Only the end is used: whether pages were left matters for logging, and a reprint is not
    // logged.
    RunEnd end = deliverRun(context, plan, heading, record.setPageCodes, delivery).end;
    if (end.outcome != RunOutcome::Printed) return context.failed(end.failure);
    // The note is for a reader who may expect answers; a request for worksheets only has already
    // given them up.
    bool answersLeftOut = request.pages == ReprintPages::AsPrinted && !printedAnswers(record);
    context.out << runSummary(record)
                << (request.outputFile.empty() ? " reprinted"
                                               : " reprinted to " + visibleText(request.outputFile))
                << (answersLeftOut ? ", no answer pages (the run printed none)" : "") << '\n';
    return exitstatus::Done;
}

std::optional<PageCode> pageCodeOf(const std::string& text) {
    // Comparing as text is enough once the first three characters are known to be digits: "099"
    // sorts before "100" and is refused, "417-2" sorts after it.
    if (!digits(text, 0, 3) || text < "100") return std::nullopt;
    if (text.size() == 3) return PageCode{text, 0};
    if (text.size() != 5 || text[3] != '-' || text[4] < '1' || text[4] > '5') return std::nullopt;
    // "417-2" becomes code "417" and page 2, by taking '0' from the digit.
    return PageCode{text.substr(0, 3), text[4] - '0'};
}

std::optional<std::string> isoDateOf(const std::string& text) {
    std::string iso;
    if (text.size() != 10) return std::nullopt;
    // The place of the first dash tells the forms apart: after four digits the year leads, after
    // two digits the month does.
    if (digits(text, 0, 4) && text[4] == '-' && digits(text, 5, 2) && text[7] == '-' &&
        digits(text, 8, 2))
        iso = text;
    else if (digits(text, 0, 2) && text[2] == '-' && digits(text, 3, 2) && text[5] == '-' &&
             digits(text, 6, 4))
        iso = isoDate(text);
    else
        return std::nullopt;
    // The pattern alone would let 2023-02-30 through.
    if (!isRealDate(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)),
                    std::stoi(iso.substr(8, 2))))
        return std::nullopt;
    return iso;
}

// Numbers the matches in the order the log is read, so --run N means the Nth match and not the Nth
// line. When nothing matches, `found` keeps its count of 0 and its `chosen` record must not be
// used.
void findRuns(LoggedRuns& runs, const PageCode& code, const std::string& date,
              std::optional<int> wanted, FoundRuns& found) {
    PrintRecord record;
    while (runs.next()) {
        std::optional<RecordOpening> opening = recordOpening(runs.line());
        // A line whose opening cannot be made out is not ruled out here; it goes on to be decoded.
        if (opening && !openingMayMatch(*opening, code, date)) continue;
        // A line that does not decode is passed over without being counted, so it takes up no run
        // number.
        if (!runs.decode(record) || !matches(record, code, date)) continue;
        ++found.count;
        // With --run 3 the first two matches are only counted and the third is kept; with no
        // number the first match is kept while the count goes on, to show whether the code is
        // ambiguous.
        if (found.count == wanted.value_or(1)) found.chosen = record;
        if (wanted && found.count == *wanted) return;
        if (!wanted && found.count <= ListedRuns)
            found.listed.push_back(candidateLine(found.count, record));
    }
}

int runOutOfRange(const VerbContext& context, int wanted, std::size_t found) {
    return context.wrongUsage("--run " + std::to_string(wanted) + " is out of range: 1 to " +
                              std::to_string(found));
}

int reprintVerb(const VerbContext& context, const ReprintRequest& request) {
    // Exactly one of the three ways to name a run must be given; none, or two together, is wrong
    // usage.
    int named = (request.code.empty() ? 0 : 1) + (request.pupil.empty() ? 0 : 1) +
                (request.classFile.empty() ? 0 : 1);
    if (named != 1) return context.wrongUsage("give one of CODE, --pupil NAME and --class FILE");
    std::optional<PageCode> code = pageCodeOf(request.code);
    // An empty code also gives no page code, so this complains only when the code is the way
    // chosen. Past the pupil and class branches below, `code` therefore holds a value.
    if (!code && request.pupil.empty() && request.classFile.empty())
        return context.wrongUsage("CODE '" + request.code +
                                  "' is no page code: three digits 100 to 999, or those, '-' "
                                  "and a page 1 to 5 (417 or 417-2)");
    std::string date;
    if (!request.date.empty()) {
        std::optional<std::string> iso = isoDateOf(request.date);
        if (!iso)
            return context.wrongUsage("--date '" + request.date +
                                      "' is no date: yyyy-mm-dd or mm-dd-yyyy, a day that exists");
        date = *iso;
    }
    if (request.run && *request.run < 1) return context.wrongUsage("--run: must be 1 or more");
    LoggedRuns runs(context);
    bool missing = false;
    if (!runs.open(missing)) {
        // Only a log that is not there is explained here.
        if (!missing) return exitstatus::Failed;
        return context.failed("no print log: " + std::string(PrintLogFileName) + " is not in " +
                              context.services.files.currentDirectory().string());
    }
    if (!request.pupil.empty()) return reprintPupil(context, runs, date, request);
    if (!request.classFile.empty()) return reprintClass(context, runs, date, request);
    FoundRuns found;
    findRuns(runs, *code, date, request.run, found);
    runs.tellDamage();
    // Asked before the count is looked at, because a read that broke off may have missed runs, and
    // "no logged run" would then be an unfounded answer.
    if (runs.failed()) return exitstatus::Failed;
    if (found.count == 0)
        return context.failed("no logged run carries the code " + request.code +
                              (date.empty() ? "" : " on " + date));
    if (request.run && *request.run > found.count)
        return runOutOfRange(context, *request.run, static_cast<std::size_t>(found.count));
    // Without a number a single match is rebuilt at once, while two or more are put to the caller.
    if (!request.run && found.count > 1) return listRuns(context, found, request.code);
    return rebuildRun(context, found.chosen, request);
}
