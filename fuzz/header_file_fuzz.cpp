// The header file SUMWELL3.HDR: its records read into the editor's table, the
// active header with the date put in, then the header editor driven by the
// input's key script.
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "printer/header_editor.h"
#include "printer/header_file.h"
#include "printing/page_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input input = fuzzing::splitInput(data, size);
    fuzzing::FuzzApp fuzz(input.keys);
    fuzz.put(HeaderFileName, input.file);
    StoredRecords stored;
    fuzz.run([&](App& app) { readHeaderFile(app, stored); });
    const std::vector<std::string>& records = stored.records;
    HeaderTable table;
    table.load(records);
    for (const std::string& record : records) {
        isBlankHeader(record);
        headingWithDate(record, "03-05-2026");
        sampleHeadingWithDate(record, "03-05-2026");
    }
    fuzz.run([&](App& app) { loadActiveHeader(app); });
    fuzz.run([&](App& app) { editHeaders(app, sampleHeadingPrinter(app)); });
    return 0;
}
