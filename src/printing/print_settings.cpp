#include "printing/print_settings.h"

#include <charconv>
#include <cstdlib>
#include <string>

std::optional<double> typeSizeOf(std::string_view text) {
    double size = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, size);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (!(size >= LeastTypeSize && size <= MostTypeSize)) return std::nullopt;
    return size;
}

PrintSettings printSettingsInForce() {
    PrintSettings settings;
    const char* mark = std::getenv("SUMWELL_DECIMAL_MARK");
    if (mark && std::string_view(mark) == ",") settings.decimalMark = ',';
    if (const char* size = std::getenv("SUMWELL_TYPE_SIZE"))
        settings.typeSize = typeSizeOf(size).value_or(0);
    return settings;
}
