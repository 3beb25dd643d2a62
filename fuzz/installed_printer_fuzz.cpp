// The installed-printer file SUMWELL3.PRN: the function list made of its
// lines, the bytes of every code line, the "Set Page" codes a print run
// fetches, then the printer function list driven by the input's key script.
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "printer/code_line.h"
#include "printer/install_printer.h"
#include "printer/printer_function.h"
#include "printer/printer_function_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input input = fuzzing::splitInput(data, size);
    PrinterFunctionList list = functionListOf(fuzzing::splitLines(input.file));
    for (const std::string& line : list.codeLines) codeBytes(line);

    fuzzing::FuzzApp fuzz(input.keys);
    fuzz.put(InstalledPrinterFile, input.file);
    fuzz.run([&](App& app) { setPageCodes(app); });
    fuzz.run([&](App& app) { setPageCodes(app); });
    fuzz.run([&](App& app) { sendPrinterFunction(app, FunctionListPlace::MainMenu); });
    return 0;
}
