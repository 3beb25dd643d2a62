#pragma once
// A verb's pages on their way out: to a file named on the command line, or
// to the printer route in force, as the menus send them but without a
// screen, so the first failure ends the run with its cause.
#include <string>

#include "printing/page_builder.h"
#include "printing/page_delivery.h"
#include "printing/run_log.h"
#include "verbs/verb_context.h"

struct VerbDelivery {
    std::string fileName;  // empty: the printer route
    bool worksheets = true;
    bool answers = false;

    Destination destination() const {
        return fileName.empty() ? Destination::Printer : Destination::File;
    }
};

// How a verb's run went: how it ended, with what failed, and whether it
// left pages to log.
struct VerbRunResult {
    RunEnd end;
    bool leftPages = false;
    // Worksheet pages whose header lines went out: a class run logs the
    // pupils whose pages had started.
    int worksheetPagesStarted = 0;
};

// Builds the run's pages and writes them, the answer pages after the
// worksheet pages when asked for.
VerbRunResult deliverRun(const VerbContext& context, const RunPlan& plan, const RunHeading& heading,
                         const std::string& setPageCodes, const VerbDelivery& delivery);

// Pages already built: the worksheet pages as one job, the answer pages
// (when the delivery asks for them) as a second, or one after the other in
// the file; typeset with `minimumTypeSize` points at least (0: none).
VerbRunResult deliverPages(const VerbContext& context, const PageModel& worksheets,
                           const PageModel& answers, const std::string& setPageCodes,
                           double minimumTypeSize, const VerbDelivery& delivery);
