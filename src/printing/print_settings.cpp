/*
 * Lays two environment variables over the default print settings; a value that cannot be used
 * leaves the default without any report.
 */
#include "printing/print_settings.h"

#include <cstdlib>
#include <string>

#include "shell/base/number_text.h"

std::optional<double> typeSizeOf(std::string_view text) {
    std::optional<double> size = decimalNumber(text);
    // Negating the in-range test also turns away a NaN, which fails both comparisons.
    if (!size || !(*size >= LeastTypeSize && *size <= MostTypeSize)) return std::nullopt;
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
