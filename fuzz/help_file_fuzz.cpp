// The help file SUMWELL3.HLP as the help viewer reads it: the page count and
// index, then the pages the input's key script leads to.
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "utilities/help_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input input = fuzzing::splitInput(data, size);
    // The viewer takes index lines up to the first that ends the index.
    for (const std::string& line : fuzzing::splitLines(input.file)) {
        if (endsHelpIndex(line)) break;
        parseIndexLine(line);
    }
    fuzzing::FuzzApp fuzz(input.keys);
    fuzz.put("SUMWELL3.HLP", input.file);
    fuzz.run([&](App& app) { showHelp(app); });
    return 0;
}
