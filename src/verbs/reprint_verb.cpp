#include "verbs/reprint_verb.h"

#include <cctype>

#include "verbs/logged_runs.h"
#include "verbs/page_delivery.h"

namespace {

bool digits(const std::string& text, std::size_t from, std::size_t count) {
    if (text.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

bool carries(const PrintRecord& record, const PageCode& code) {
    for (int page = 1; page <= record.pageCount; ++page)
        if (record.codes[page - 1] == code.code && (code.page == 0 || code.page == page))
            return true;
    return false;
}

int listRuns(const VerbContext& context, const std::vector<const PrintRecord*>& runs,
             const std::string& code) {
    context.err << "sumwell3: " << runs.size() << " runs carry the code " << code
                << "; pick one with --date or --run N:\n";
    for (std::size_t i = 0; i < runs.size(); ++i)
        context.err << "  --run " << i + 1 << "  " << runSummary(*runs[i])
                    << "  first problem: " << firstProblem(*runs[i]) << '\n';
    return exitstatus::Failed;
}

int rebuild(const VerbContext& context, const PrintRecord& record, const ReprintRequest& request) {
    VerbDelivery delivery{request.outputFile, request.worksheets, request.answers};
    RunPlan plan{record.format, record.problems, record.pageCount, record.settings};
    RunHeading heading{record.heading, record.codes};
    VerbRunResult result = deliverRun(context, plan, heading, record.setPageCodes, delivery);
    if (!result.failure.empty()) return context.failed(result.failure);
    context.out << runSummary(record)
                << (request.outputFile.empty() ? " reprinted"
                                               : " reprinted to " + request.outputFile)
                << '\n';
    return exitstatus::Done;
}

}  // namespace

std::optional<PageCode> pageCodeOf(const std::string& text) {
    if (!digits(text, 0, 3) || text < "100") return std::nullopt;
    if (text.size() == 3) return PageCode{text, 0};
    if (text.size() != 5 || text[3] != '-' || text[4] < '1' || text[4] > '5') return std::nullopt;
    return PageCode{text.substr(0, 3), text[4] - '0'};
}

std::optional<std::string> isoDateOf(const std::string& text) {
    if (text.size() != 10) return std::nullopt;
    if (digits(text, 0, 4) && text[4] == '-' && digits(text, 5, 2) && text[7] == '-' &&
        digits(text, 8, 2))
        return text;
    if (digits(text, 0, 2) && text[2] == '-' && digits(text, 3, 2) && text[5] == '-' &&
        digits(text, 6, 4))
        return isoDate(text);
    return std::nullopt;
}

std::vector<const PrintRecord*> runsWithCode(const PrintLog& log, const PageCode& code,
                                             const std::string& date) {
    std::vector<const PrintRecord*> runs;
    for (auto run = log.runs.rbegin(); run != log.runs.rend(); ++run)
        if (carries(run->record, code) && (date.empty() || run->record.date == date))
            runs.push_back(&run->record);
    return runs;
}

int reprintVerb(const VerbContext& context, const ReprintRequest& request) {
    std::optional<PageCode> code = pageCodeOf(request.code);
    if (!code)
        return context.wrongUsage("CODE '" + request.code +
                                  "' is no page code: three digits 100 to 999, or those, '-' "
                                  "and a page 1 to 5 (417 or 417-2)");
    std::string date;
    if (!request.date.empty()) {
        std::optional<std::string> iso = isoDateOf(request.date);
        if (!iso)
            return context.wrongUsage("--date '" + request.date +
                                      "' is no date: yyyy-mm-dd or mm-dd-yyyy");
        date = *iso;
    }
    PrintLog log;
    bool missing = false;
    if (!readLoggedRuns(context, log, missing)) {
        if (!missing) return exitstatus::Failed;
        return context.failed("no print log: " + std::string(PrintLogFileName) + " is not in " +
                              context.services.files.currentDirectory().string());
    }
    std::vector<const PrintRecord*> runs = runsWithCode(log, *code, date);
    if (runs.empty())
        return context.failed("no logged run carries the code " + request.code +
                              (date.empty() ? "" : " on " + date));
    if (request.run) {
        int count = static_cast<int>(runs.size());
        if (*request.run < 1 || *request.run > count)
            return context.wrongUsage("--run " + std::to_string(*request.run) +
                                      " is out of range: 1 to " + std::to_string(count));
        return rebuild(context, *runs[*request.run - 1], request);
    }
    if (runs.size() > 1) return listRuns(context, runs, request.code);
    return rebuild(context, *runs.front(), request);
}
