// The printer database SUMWELL3.PDB: its lines taken one by one as the
// reader takes them, the lines each printer would be installed with, then the
// installation driven by the input's key script and the installed file read
// back.
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "printer/install_printer.h"
#include "printer/printer_database.h"
#include "printer/printer_function.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input input = fuzzing::splitInput(data, size);
    PrinterDatabase database;
    for (const std::string& line : fuzzing::splitLines(input.file))
        if (!database.addLine(line)) break;
    for (const DatabasePrinter& printer : database.printers) {
        installedCodeLines(printer);
        withoutHotMark(printer.name);
    }

    fuzzing::FuzzApp fuzz(input.keys);
    fuzz.put(PrinterDatabaseFile, input.file);
    fuzz.run([&](App& app) { installPrinter(app); });
    fuzz.run([&](App& app) { setPageCodes(app); });
    return 0;
}
