#pragma once
// `sumwell3 reprint CODE`: the pages of a logged run rebuilt byte for byte
// from the print log. A reprint is not a new run and is not logged. The run
// is looked for from the newest line back; a line whose opening shows that
// it cannot be the run is passed over without being decoded.
#include <optional>
#include <string>
#include <vector>

#include "printing/print_log.h"
#include "verbs/logged_runs.h"
#include "verbs/page_delivery.h"
#include "verbs/verb_context.h"

struct PageCode {
    std::string code;  // three digits
    int page = 0;      // 0: any page
};

// "417" or "417-2" (page 1 to 5); nothing for any other text.
std::optional<PageCode> pageCodeOf(const std::string& text);

// "yyyy-mm-dd" from that form or from "mm-dd-yyyy", for a day the calendar
// has; nothing otherwise.
std::optional<std::string> isoDateOf(const std::string& text);

// The runs that carry a code, newest first.
struct FoundRuns {
    int count = 0;
    // The one named (the Nth), or else the newest.
    PrintRecord chosen;
    // The first ListedRuns of them as the list of an ambiguous code shows
    // them: summary and first problem.
    std::vector<std::string> listed;
};
inline constexpr int ListedRuns = 20;

// Reads the log for the runs that carry the code (on the page it names), on
// `date` unless that is empty; stops at the `wanted`th when one is named.
void findRuns(LoggedRuns& runs, const PageCode& code, const std::string& date,
              std::optional<int> wanted, FoundRuns& found);

int reprintVerb(const VerbContext& context, const ReprintRequest& request);

// --run N beyond the `found` runs that match: wrong usage.
int runOutOfRange(const VerbContext& context, int wanted, std::size_t found);

// The pupil's name as the run's pages print it; "" for a run of no class.
std::string pupilOnPage(const PrintRecord& record);

// The pages of the logged run that the request asks for: those it printed
// (its answers only if they went out), or one kind.
VerbDelivery deliveryOf(const ReprintRequest& request, const PrintRecord& record);

// The logged run's pages rebuilt to the printer route or the request's
// file, as the request asks; the status to end with.
int rebuildRun(const VerbContext& context, const PrintRecord& record,
               const ReprintRequest& request);
