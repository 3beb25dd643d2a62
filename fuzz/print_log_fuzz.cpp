// The print log SUMWELL3.LOG as the verbs read it: every line decoded, every
// record that passes written out again and read back the same, its summary
// made, and its pages rebuilt to the printer as a reprint rebuilds them.
#include <cstdlib>

#include "fuzz_app.h"
#include "fuzz_target.h"
#include "printing/print_log.h"
#include "printing/run_pages.h"
#include "verbs/logged_runs.h"

namespace {

void rebuild(App& app, const PrintRecord& record) {
    RunPages run{app,
                 record.format,
                 record.problems,
                 record.pageCount,
                 record.settings,
                 Origin::Browser,
                 Destination::Printer,
                 givenPageHeaderRun(record.heading, record.codes),
                 record.setPageCodes,
                 {}};
    printWorksheets(run);
    printAnswers(run);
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
