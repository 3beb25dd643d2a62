/*
 * Checks how print settings are read from text: typeSizeOf turns a string into a size or into
 * nothing, and printSettingsInForce takes the decimal mark and type size from the environment,
 * with defaults for unset or unusable values.
 */
#include "printing/print_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PrintSettings, TypeSizesAreNumbersOfPointsWithinTheirRange) {
    struct Case {
        const char* text;
        std::optional<double> size;
    } cases[] = {
        {"18", 18},
        {"14.5", 14.5},
        {"6", 6},
        {"48", 48},
        {"5.9", std::nullopt},
        {"49", std::nullopt},
        {"", std::nullopt},
        {"18pt", std::nullopt},
        {" 18", std::nullopt},
        {"-18", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
    };
    // The sizes 6 and 48 are accepted while 5.9 and 49 are not, so both ends belong to the range.
    // The whole text must be the number: "18pt" and " 18" give nothing, as does 1e400, which
    // overflows a double.
    for (const Case& c : cases) EXPECT_EQ(typeSizeOf(c.text), c.size) << "'" << c.text << "'";
}

TEST(PrintSettings, TheEnvironmentSetsTheMarkAndTheLeastTypeSize) {
    struct Case {
        const char* mark;  // nullptr: unset
        const char* size;
        char wantedMark;
        double wantedSize;
    } cases[] = {
        {nullptr, nullptr, '.', 0}, {",", "18", ',', 18},  {".", "12.5", '.', 12.5},
        {";", "huge", '.', 0},      {",,", "100", '.', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark ? c.mark : "(unset)");
        // Unsetting on nullptr matters because the environment outlives a case: the value of the
        // case before would otherwise still be read.
        auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("SUMWELL_DECIMAL_MARK", c.mark);
        set("SUMWELL_TYPE_SIZE", c.size);
        PrintSettings settings = printSettingsInForce();
        EXPECT_EQ(settings.decimalMark, c.wantedMark);
        EXPECT_EQ(settings.typeSize, c.wantedSize);
        EXPECT_EQ(settings.lineType, PrintSettings{}.lineType) << "the rest are the defaults";
    }
    unsetenv("SUMWELL_DECIMAL_MARK");
    unsetenv("SUMWELL_TYPE_SIZE");
}

}  // namespace
