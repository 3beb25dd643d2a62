// The print log SUMWELL3.LOG as the verbs read it: every line read from the
// end and decoded, every record that passes written out again the same and
// its pages rebuilt to the printer as a reprint rebuilds them; then `log`
// and `reprint` over the whole file, whose output must hold no control
// character and tell the damage in at most one line.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "fuzz_app.h"
#include "fuzz_target.h"
#include "printing/page_builder.h"
#include "printing/page_delivery.h"
#include "printing/print_log.h"
#include "printing/print_log_file.h"
#include "verbs/logged_runs.h"
#include "verbs/run_verb.h"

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

void checkEveryRecord(fuzzing::FuzzApp& fuzz) {
    PrintLogLines lines;
    bool exists = false;
    if (lines.open(fuzz.files, exists) != 0) return;
    LogLine line;
    bool done = false;
    PrintRecord record;
    PrintRecord again;
    while (lines.previous(line, done) == 0 && !done) {
        if (!decodePrintRecord(line.text, record)) continue;
        std::string encoded = encodePrintRecord(record);
        if (!decodePrintRecord(encoded, again) || encodePrintRecord(again) != encoded) std::abort();
        if (!recordOpening(encoded)) std::abort();
        runSummary(record);
        firstProblem(record);
        fuzz.run([&](App& app) { rebuild(app, record); });
    }
    [[maybe_unused]] int closed = lines.close();
}

bool visible(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return (byte < 32 && c != '\n') || byte == 127;
    });
}

void runVerbOnLog(fuzzing::FuzzApp& fuzz, const VerbRequest& request) {
    Services services{fuzz.printer, fuzz.files, fuzz.clock, fuzz.random};
    std::ostringstream out;
    std::ostringstream err;
    runVerb({services, out, err}, request);
    std::string told = err.str();
    if (!visible(out.str()) || !visible(told)) std::abort();
    if (std::holds_alternative<LogRequest>(request) &&
        std::count(told.begin(), told.end(), '\n') > 1)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input input = fuzzing::splitInput(data, size);
    fuzzing::FuzzApp fuzz(input.keys);
    fuzz.put(PrintLogFileName, input.file);
    checkEveryRecord(fuzz);
    runVerbOnLog(fuzz, LogRequest{});
    ReprintRequest reprint;
    reprint.code = "401";
    reprint.outputFile = "again.txt";
    runVerbOnLog(fuzz, reprint);
    return 0;
}
