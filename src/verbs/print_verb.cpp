/*
 * Prints a saved format without the menus: the name is located in the format table, the format is
 * settled, problems are generated, and the pages go out through deliverRun. A run that left pages
 * is logged whether or not it ended well, and only then does its end decide the exit status. The
 * helpers outside the unnamed namespace each settle one ingredient of a run, such as the heading
 * or the printer codes, and do without it when its file cannot be read.
 */
#include "verbs/print_verb.h"

#include <string>

#include "formats/format_record.h"
#include "printer/set_page_codes.h"
#include "printing/active_heading.h"
#include "printing/print_log_file.h"
#include "printing/problem_generator.h"
#include "printing/run_log.h"
#include "shell/base/blanks.h"
#include "shell/base/error_numbers.h"
#include "shell/base/visible_text.h"
#include "verbs/class_run.h"
#include "verbs/logged_runs.h"
#include "verbs/page_delivery.h"
#include "verbs/saved_formats.h"

namespace {

void logRun(const VerbContext& context, const RunFacts& run) {
    logRecord(context, printRecordOf(run, context.services.clock.today(),
                                     context.services.clock.currentTime()));
}

}  // namespace

// On a refusal `format` has already been overwritten with the slot's format, but its answer
// decimals are not yet set, so the caller must not print from it.
std::string printableFormat(const FormatTable& table, int slot, std::optional<int> answerDecimals,
                            WorksheetFormat& format) {
    format = worksheetFormatOf(table.slot(slot));
    // The limit below is worked out from the format as this rule leaves it.
    applySameWidthRule(format);
    int limit = answerDecimalsLimit(format);
    // With a limit of 3, no request gives 3, requests of 0 to 3 are taken as they are, and 4 or -1
    // is refused rather than clamped.
    int decimals = answerDecimals.value_or(limit);
    if (decimals < 0 || decimals > limit)
        return "--answer-decimals " + std::to_string(decimals) + " is out of range: '" +
               trimBlanks(table.slot(slot).name()) + "' allows 0 to " + std::to_string(limit);
    format.answerDecimals = static_cast<std::int16_t>(decimals);
    return "";
}

std::string activeHeading(const VerbContext& context) {
    std::string heading;
    // Whatever a failed read may have put in the text is dropped, so the run prints with no
    // heading rather than part of one.
    if (readActiveHeading(context.services.files, context.services.clock, heading) != 0)
        heading.clear();
    return heading;
}

std::string setPageCodesInForce(const VerbContext& context) {
    std::string codes;
    if (readSetPageCodes(context.services.files, codes) != 0) codes.clear();
    return codes;
}

bool logRecord(const VerbContext& context, const PrintRecord& record) {
    int error = appendToPrintLog(context.services.files, record);
    if (error != 0)
        context.err << "sumwell3: this run is not in the print log: " << PrintLogFileName
                    << " cannot be written (" << errorCause(error) << ")\n";
    return error == 0;
}

int printVerb(const VerbContext& context, const PrintRequest& request) {
    if (trimBlanks(request.name).empty()) return context.wrongUsage("NAME must not be blank");
    // The class run branches off before the table is loaded, but after the blank name check, which
    // therefore holds for it too.
    if (!request.classFile.empty()) return classRunVerb(context, request);
    FormatTable table;
    if (!loadSavedFormats(context, table)) return exitstatus::Failed;
    int slot = locateSlot(table, request.name);
    if (slot == 0) return context.failed(noSavedFormat(request.name));
    WorksheetFormat format;
    std::string refusal = printableFormat(table, slot, request.answerDecimals, format);
    if (!refusal.empty()) return context.wrongUsage(refusal);
    std::string name = trimBlanks(table.slot(slot).name());

    Services& services = context.services;
    GeneratedProblems generated =
        generateProblems(services.random, services.clock, format, request.pages,
                         request.same ? PageMode::AllTheSame : PageMode::EachDifferent);
    if (generated.refused()) return context.failed("'" + name + "': " + generated.refusal);

    // A printer file that cannot be read gives no codes; the run goes on.
    std::string setPageCodes = setPageCodesInForce(context);
    PrintSettings settings = printSettingsInForce();
    // Replaces the type size for this run only; the other settings stay those in force.
    if (request.typeSize) settings.typeSize = *request.typeSize;
    RunPlan plan{format, generated.problems, request.pages, settings};
    RunHeading heading = drawRunHeading(services.random, services.clock, activeHeading(context));
    VerbDelivery delivery{request.outputFile, true, request.answers};
    VerbRunResult run = deliverRun(context, plan, heading, setPageCodes, delivery);
    // Comes before the check of the outcome: a run that broke off after leaving pages must still
    // reach the log, with its end recorded.
    if (run.leftPages)
        logRun(context, {plan, delivery.destination(), heading, setPageCodes, run.end});
    if (run.end.outcome != RunOutcome::Printed) return context.failed(run.end.failure);
    context.out << visibleCp437(name) << ":" << pageCodesText(heading.codes, request.pages)
                << (request.outputFile.empty() ? " to the printer"
                                               : " to " + visibleText(request.outputFile))
                << '\n';
    return exitstatus::Done;
}
