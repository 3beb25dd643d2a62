#include "verbs/print_verb.h"

#include <string>

#include "formats/format_record.h"
#include "printer/set_page_codes.h"
#include "printing/active_heading.h"
#include "printing/problem_generator.h"
#include "printing/run_log.h"
#include "shell/base/blanks.h"
#include "shell/base/error_numbers.h"
#include "shell/base/visible_text.h"
#include "verbs/logged_runs.h"
#include "verbs/page_delivery.h"
#include "verbs/saved_formats.h"

namespace {

void logRun(const VerbContext& context, const RunFacts& run) {
    if (int error = logPrintRun(context.services.files, context.services.clock, run))
        context.err << "sumwell3: this run is not in the print log: " << PrintLogFileName
                    << " cannot be written (" << errorCause(error) << ")\n";
}

// The active heading with today's date, or none when it cannot be read, as
// the menus print it.
std::string activeHeading(const VerbContext& context) {
    std::string heading;
    if (readActiveHeading(context.services.files, context.services.clock, heading) != 0)
        heading.clear();
    return heading;
}

}  // namespace

int printVerb(const VerbContext& context, const PrintRequest& request) {
    if (trimBlanks(request.name).empty()) return context.wrongUsage("NAME must not be blank");
    FormatTable table;
    if (!loadSavedFormats(context, table)) return exitstatus::Failed;
    int slot = locateSlot(table, request.name);
    if (slot == 0)
        return context.failed("no saved format matches '" + request.name +
                              "'; sumwell3 list shows them");
    WorksheetFormat format = worksheetFormatOf(table.slot(slot));
    applySameWidthRule(format);
    std::string name = trimBlanks(table.slot(slot).name());
    int limit = answerDecimalsLimit(format);
    int answerDecimals = request.answerDecimals.value_or(limit);
    if (answerDecimals < 0 || answerDecimals > limit)
        return context.wrongUsage("--answer-decimals " + std::to_string(answerDecimals) +
                                  " is out of range: '" + name + "' allows 0 to " +
                                  std::to_string(limit));
    format.answerDecimals = static_cast<std::int16_t>(answerDecimals);

    Services& services = context.services;
    GeneratedProblems generated =
        generateProblems(services.random, services.clock, format, request.pages,
                         request.same ? PageMode::AllTheSame : PageMode::EachDifferent);
    if (generated.refused()) return context.failed("'" + name + "': " + generated.refusal);

    // A printer file that cannot be read gives no codes; the run goes on.
    std::string setPageCodes;
    if (readSetPageCodes(services.files, setPageCodes) != 0) setPageCodes.clear();
    PrintSettings settings = printSettingsInForce();
    if (request.typeSize) settings.typeSize = *request.typeSize;
    RunPlan plan{format, generated.problems, request.pages, settings};
    RunHeading heading = drawRunHeading(services.random, services.clock, activeHeading(context));
    VerbDelivery delivery{request.outputFile, true, request.answers};
    VerbRunResult run = deliverRun(context, plan, heading, setPageCodes, delivery);
    if (run.leftPages)
        logRun(context, {plan, delivery.destination(), heading, setPageCodes, run.end});
    if (run.end.outcome != RunOutcome::Printed) return context.failed(run.end.failure);
    context.out << visibleCp437(name) << ":" << pageCodesText(heading.codes, request.pages)
                << (request.outputFile.empty() ? " to the printer"
                                               : " to " + visibleText(request.outputFile))
                << '\n';
    return exitstatus::Done;
}
