#include "verbs/logged_runs.h"

#include "printing/print_log_file.h"
#include "shell/base/blanks.h"
#include "shell/base/number_text.h"

namespace {

std::string number(double value) {
    std::string text = trimBlanks(numberText(value));
    return text.starts_with('.') ? "0" + text : text;
}

}  // namespace

bool readLoggedRuns(const VerbContext& context, PrintLog& log, bool& missing) {
    std::string text;
    bool exists = false;
    missing = false;
    std::string name(PrintLogFileName);
    if (int error = readPrintLogFile(context.services.files, text, exists)) {
        context.failed("cannot read " + name + " (error " + std::to_string(error) + ")");
        return false;
    }
    if (!exists) {
        missing = true;
        return false;
    }
    log = readPrintLog(text);
    for (int line : log.damagedLines)
        context.err << "sumwell3: " << name << " line " << line << " is damaged and skipped\n";
    return true;
}

std::string pageCodesText(const std::array<std::string, ProblemSet::MaxPages>& codes,
                          int pageCount) {
    std::string text;
    for (int page = 1; page <= pageCount; ++page)
        text += " " + codes[page - 1] + "-" + std::to_string(page);
    return text;
}

std::string runSummary(const PrintRecord& record) {
    std::string pages =
        std::to_string(record.pageCount) + (record.pageCount == 1 ? " page" : " pages");
    std::string to = record.destination == Destination::File ? "to file" : "to printer";
    return record.date + " " + record.time + "  " +
           padded(std::string(operationName(record.format.operation)), 15) + padded(pages, 9) +
           padded(to, 11) + pageCodesText(record.codes, record.pageCount);
}

std::string firstProblem(const PrintRecord& record) {
    const Problem& problem = record.problems.at(1, 1, 1);
    if (problem.sign == Sign::Divide) return number(problem.top) + " ) " + number(problem.bottom);
    std::string text = number(problem.top);
    if (hasMiddleNumber(record.format)) text += " + " + number(problem.middle);
    return text + " " + std::string(signText(problem.sign)) + " " + number(problem.bottom);
}
