/*
 * Prints one saved format without the menus. printVerb settles the name, the slot, the answer
 * decimals and the problems in turn, and ends at the first that fails, before any page goes out.
 * The rest happens around one RunPages object: deliverPages sends its pages, logRun reads from it
 * whether a worksheet page was started, and the closing report takes the page codes from it.
 */
#include "verbs/print_verb.h"

#include <string>

#include "formats/format_record.h"
#include "printing/problem_generator.h"
#include "printing/run_log.h"
#include "shell/base/blanks.h"
#include "verbs/logged_runs.h"
#include "verbs/page_delivery.h"
#include "verbs/saved_formats.h"
#include "worksheet/answer_decimals_screen.h"

namespace {

// The browser prints a viewed format from the right half of the screen.
constexpr Origin BrowserOrigin = Origin::Browser;

void logRun(const VerbContext& context, RunPages& run) {
    // A run that never started a worksheet page is not logged.
    if (run.worksheetPagesStarted == 0) return;
    // A failed log entry is only told on err; the exit status still follows the delivery.
    if (int error = logPrintRun(run))
        context.err << "sumwell3: this run is not in the print log: " << PrintLogFileName
                    << " cannot be written (error " << error << ")\n";
}

}  // namespace

int printVerb(const VerbContext& context, const PrintRequest& request) {
    if (trimBlanks(request.name).empty()) return context.wrongUsage("NAME must not be blank");
    FormatTable table;
    if (!loadSavedFormats(context, table)) return exitstatus::Failed;
    int slot = locateSlot(table, request.name);
    // Slots start at 1, which leaves 0 free to mean no match.
    if (slot == 0)
        return context.failed("no saved format matches '" + request.name +
                              "'; sumwell3 list shows them");
    WorksheetFormat format = worksheetFormatOf(table.slot(slot));
    applySameWidthRule(format);
    std::string name = trimBlanks(table.slot(slot).name());
    int limit = answerDecimalsLimit(format);
    // The limit is both the default and the highest value accepted: with a limit of 3, no option
    // gives 3, and 4 is refused.
    int answerDecimals = request.answerDecimals.value_or(limit);
    if (answerDecimals < 0 || answerDecimals > limit)
        return context.wrongUsage("--answer-decimals " + std::to_string(answerDecimals) +
                                  " is out of range: '" + name + "' allows 0 to " +
                                  std::to_string(limit));
    format.answerDecimals = static_cast<std::int16_t>(answerDecimals);

    GeneratedProblems generated =
        generateProblems(context.app.random, context.app.clock, format, request.pages,
                         request.same ? pagemode::AllTheSame : pagemode::EachDifferent);
    if (generated.refused()) return context.failed("'" + name + "': " + generated.refusal);

    Delivery delivery{request.outputFile, true, request.answers, true};
    PrintSettings settings;
    RunPages run{context.app,
                 format,
                 generated.problems,
                 request.pages,
                 settings,
                 BrowserOrigin,
                 delivery.destination(),
                 {},
                 {},
                 {}};
    std::string failure = deliverPages(context, run, delivery);
    // Logged before the failure is looked at, so a run that broke off after starting a worksheet
    // page is recorded too.
    logRun(context, run);
    if (!failure.empty()) return context.failed(failure);
    context.out << name << ":" << pageCodesText(run.header.codes, run.pageCount)
                << (request.outputFile.empty() ? " to the printer" : " to " + request.outputFile)
                << '\n';
    return exitstatus::Done;
}
