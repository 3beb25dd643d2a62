// The formats file SUMWELL3.DAT as the program reads it: the records loaded
// into the table, each turned back into a format and into its line of the
// printed list, then the formats browser driven by the input's key script.
#include "formats/format_list.h"
#include "formats/formats_browser.h"
#include "formats/formats_file.h"
#include "fuzz_app.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input input = fuzzing::splitInput(data, size);
    fuzzing::FuzzApp fuzz(input.keys);
    fuzz.put(FormatsFileName, input.file);
    FormatTable table;
    fuzz.run([&](App& app) { loadFormats(app, table); });
    for (int i = 1; i <= table.formatCount; ++i) {
        WorksheetFormat format = worksheetFormatOf(table.slot(i));
        applySameWidthRule(format);
        formatListEntry(table.slot(i));
    }
    for (int page = 1; page <= pageCountOf(table.formatCount); ++page) pageEntries(table, page);
    fuzz.run([&](App& app) { browseFormats(app, table); });
    return 0;
}
