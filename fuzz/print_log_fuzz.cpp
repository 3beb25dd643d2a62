// The print log SUMWELL3.LOG as the verbs read it: every line decoded, every
// record that passes written out again and read back the same, its summary
// made, and its pages rebuilt to the printer as a reprint rebuilds them.
#include <cstdlib>

#include "fuzz_app.h"
#include "fuzz_target.h"
#include "printing/page_builder.h"
#include "printing/page_delivery.h"
#include "printing/print_log.h"
#include "verbs/logged_runs.h"

namespace {

void rebuild(App& app, const PrintRecord& record) {
    RunPlan plan{record.format, record.problems, record.pageCount, record.settings};
    RunHeading heading{record.heading, record.codes};
    DeliveryWatcher noScreen;
    PageDelivery delivery(app.printer, app.files, noScreen,
                          {Destination::Printer, "", record.setPageCodes});
    delivery.deliver(buildWorksheetPages(plan, heading, app.random, app.clock));
    delivery.deliver(buildAnswerPages(plan, heading, app.random, app.clock));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input input = fuzzing::splitInput(data, size);
    fuzzing::FuzzApp fuzz(input.keys);
    PrintLog log = readPrintLog(input.file);
    for (const LoggedRun& run : log.runs) {
        PrintRecord again;
        if (!decodePrintRecord(encodePrintRecord(run.record), again)) std::abort();
        runSummary(run.record);
        firstProblem(run.record);
        fuzz.run([&](App& app) { rebuild(app, run.record); });
    }
    return 0;
}
