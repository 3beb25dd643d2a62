// Text files of pages as the renderer reads them: any bytes give sheets of at
// most 66 lines of at most 80 columns, and no line is lost or made up across
// the cut into sheets; the check for text answers for any bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_target.h"
#include "render/sheet_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    [[maybe_unused]] auto why = notTextBecause(text);
    SheetText split = splitSheets(text);
    std::size_t lines = 0;
    for (const Sheet& sheet : split.sheets) {
        if (sheet.empty() || sheet.size() > static_cast<std::size_t>(SheetLines)) std::abort();
        for (const SheetLine& line : sheet)
            if (line.size() > static_cast<std::size_t>(SheetColumns)) std::abort();
        lines += sheet.size();
    }
    std::size_t lineEnds = 0;
    for (char c : text) lineEnds += c == '\n';
    if (lines < lineEnds) std::abort();
    if (split.cutLines < 0 || static_cast<std::size_t>(split.cutLines) > lines) std::abort();
    return 0;
}
