// Number text as the program reads it from keys and files. Blanks anywhere
// are ignored, so removing them must never change the value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "shell/base/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = textToNumber(text);
    std::string withoutBlanks;
    for (char c : text)
        if (c != ' ') withoutBlanks += c;
    double same = textToNumber(withoutBlanks);
    if (!(value == same || (std::isnan(value) && std::isnan(same)))) std::abort();
    roundToInt16(value);
    return 0;
}
