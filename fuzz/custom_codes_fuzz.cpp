// The custom code file SUMWELL3.PRC: its records read into the editor's
// table, every code line turned into bytes, then the custom printer editor
// driven by the input's key script.
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "printer/code_line.h"
#include "printer/custom_code_table.h"
#include "printer/custom_codes.h"
#include "printer/custom_printer_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input input = fuzzing::splitInput(data, size);
    fuzzing::FuzzApp fuzz(input.keys);
    fuzz.put(CustomCodeFile, input.file);
    StoredRecords stored;
    fuzz.run([&](App& app) { readCustomCodes(app, stored); });
    const std::vector<std::string>& records = stored.records;
    CustomCodeTable table;
    table.load(records);
    for (const std::string& record : records) codeBytes(recordText(record));
    fuzz.run([&](App& app) { editCustomPrinter(app); });
    return 0;
}
