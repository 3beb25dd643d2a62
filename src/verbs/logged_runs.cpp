/*
 * Reads the print log from its newest line back and puts its records into words. After open()
 * succeeds, next() moves to a line and decode() turns it into a record. Damaged lines are only
 * counted on the way, for tellDamage() to report after the loop; a read error is told at once and
 * remembered for failed().
 */
#include "verbs/logged_runs.h"

#include "shell/base/blanks.h"
#include "shell/base/number_text.h"
#include "shell/base/visible_text.h"
#include "verbs/file_errors.h"

namespace {

// Line numbers named in the summary of a damaged log.
constexpr std::size_t DamagedLinesNamed = 5;

// Puts a zero before a leading point, so ".5" reads "0.5".
std::string number(double value) {
    std::string text = trimBlanks(numberText(value));
    return text.starts_with('.') ? "0" + text : text;
}

std::string listOf(const std::vector<int>& numbers, bool more) {
    std::string text;
    for (int number : numbers) text += (text.empty() ? "" : ", ") + std::to_string(number);
    return more ? text + ", ..." : text;
}

}  // namespace

// False has two meanings that `missing` separates: an absent log is left to the caller to tell, a
// read error is told here.
bool LoggedRuns::open(bool& missing) {
    bool exists = false;
    int error = lines_.open(context_.services.files, exists);
    missing = !exists;
    if (error) tellReadError(error);
    return exists && !error;
}

bool LoggedRuns::next() {
    for (;;) {
        bool done = false;
        if (int error = lines_.previous(line_, done)) {
            tellReadError(error);
            return false;
        }
        if (done) return false;
        // An overlong line is counted here because it is passed over and decode() does not get to
        // see it.
        if (line_.tooLong) {
            countDamaged();
            continue;
        }
        std::string_view text = line_.text;
        // Drops what a CRLF line end leaves behind, so that a line holding nothing else counts as
        // blank. Blank lines are skipped without counting as damage.
        if (text.ends_with('\r')) text.remove_suffix(1);
        if (text.find_first_not_of(" \t") == std::string_view::npos) continue;
        line_.text = text;
        return true;
    }
}

bool LoggedRuns::decode(PrintRecord& record) {
    if (decodePrintRecord(line_.text, record)) return true;
    countDamaged();
    return false;
}

void LoggedRuns::countDamaged() {
    ++damaged_;
    firstDamaged_.push_back(line_.offset);
    if (firstDamaged_.size() > DamagedLinesNamed) firstDamaged_.erase(firstDamaged_.begin());
}

void LoggedRuns::tellReadError(int error) {
    failed_ = true;
    context_.failed("cannot read " + std::string(PrintLogFileName) + ": " +
                    fileErrorText(context_.services.files, PrintLogFileName, error));
}

void LoggedRuns::tellDamage() {
    if (damaged_ == 0) return;
    // Reversed into file order, so that the line numbers rise.
    std::vector<std::int64_t> offsets(firstDamaged_.rbegin(), firstDamaged_.rend());
    std::vector<int> numbers;
    std::string name(PrintLogFileName);
    // Failing to number the lines costs only the numbers; the count is still told.
    if (lines_.lineNumbers(offsets, numbers) != 0) numbers.clear();
    if (damaged_ == 1 && !numbers.empty()) {
        context_.warn(name + ": line " + std::to_string(numbers.front()) +
                      " is damaged and skipped");
        return;
    }
    std::string where =
        numbers.empty()
            ? ""
            : " (lines " + listOf(numbers, damaged_ > static_cast<int>(numbers.size())) + ")";
    context_.warn(name + ": " + std::to_string(damaged_) + " damaged lines skipped" + where);
}

std::string pageCodesText(const std::array<std::string, ProblemSet::MaxPages>& codes,
                          int pageCount) {
    std::string text;
    for (int page = 1; page <= pageCount; ++page)
        text += " " + codes[pageSlot(page)] + "-" + std::to_string(page);
    return text;
}

std::string runSummary(const PrintRecord& record) {
    std::string pages =
        std::to_string(record.pageCount) + (record.pageCount == 1 ? " page" : " pages");
    std::string to = record.destination == Destination::File ? "to file" : "to printer";
    return record.date + " " + record.time + "  " +
           padded(std::string(operationName(record.format.operation)), 15) + padded(pages, 9) +
           padded(to, 11) + pageCodesText(record.codes, record.pageCount) + pupilText(record);
}

std::string pupilText(const PrintRecord& record) {
    if (!record.pupil) return "";
    return "  " + visibleText(record.pupil->name) + " (" + visibleText(record.pupil->classFile) +
           ")";
}

std::string runEnding(const PrintRecord& record) {
    if (!record.outcome) return "";
    switch (*record.outcome) {
        case RunOutcome::Printed:
            return record.answersPrinted.value_or(false) ? "printed with answers" : "printed";
        case RunOutcome::GivenUp:
            return "given up: " + record.failure;
        case RunOutcome::Failed:
            // Leaves the switch for the return below it.
            break;
    }
    return "failed: " + record.failure;
}

std::string firstProblem(const PrintRecord& record) {
    const Problem& problem = record.problems.at(1, 1, 1);
    // A division keeps its divisor in `top` and its dividend in `bottom`: 4.5 and 91.35 give "4.5
    // ) 91.35".
    if (problem.sign == Sign::Divide) return number(problem.top) + " ) " + number(problem.bottom);
    std::string text = number(problem.top);
    if (hasMiddleNumber(record.format)) text += " + " + number(problem.middle);
    return text + " " + std::string(signText(problem.sign)) + " " + number(problem.bottom);
}
