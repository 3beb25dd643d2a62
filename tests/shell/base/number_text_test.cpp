/*
 * Checks the conversions between numbers and text in both directions. Writing is tested in the
 * free form of a print statement and through "#" templates. Reading is tested in a lenient form,
 * which makes something of any text, and a strict one, which gives no value unless the whole text
 * is a number. Rounding to 16 bits is tested beside them.
 */
#include "shell/base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TextCase {
    double value;
    Precision precision;
    const char* expected;
};

TEST(NumberText, WritesTheFormsOfAPrintStatement) {
    // A blank stands where a minus would, and no zero precedes the point. Double keeps 16 digits:
    // 0.1 + 0.2 is stored as 0.30000000000000004 and shortens to .3, while 1e16 would need 17 and
    // takes the D exponent. Single keeps 7, so 12345678 becomes 1.234568E+07.
    const TextCase cases[] = {
        {5, Precision::Double, " 5"},
        {-5, Precision::Double, "-5"},
        {0, Precision::Double, " 0"},
        {-0.0, Precision::Double, " 0"},
        {0.5, Precision::Double, " .5"},
        {-0.25, Precision::Double, "-.25"},
        {12.5, Precision::Double, " 12.5"},
        {1234.5, Precision::Double, " 1234.5"},
        {0.1 + 0.2, Precision::Double, " .3"},
        {1.0 / 3, Precision::Double, " .3333333333333333"},
        {2.0 / 3, Precision::Double, " .6666666666666666"},
        {123456789012.0, Precision::Double, " 123456789012"},
        {1e15, Precision::Double, " 1000000000000000"},
        {1e16, Precision::Double, " 1D+16"},
        {-2.5e17, Precision::Double, "-2.5D+17"},
        {1.5e-20, Precision::Double, " 1.5D-20"},
        {0.0001, Precision::Double, " .0001"},
        {1.0 / 3, Precision::Single, " .3333333"},
        {double(0.1f), Precision::Single, " .1"},
        {double(0.7f), Precision::Single, " .7"},
        {1234567, Precision::Single, " 1234567"},
        {12345678, Precision::Single, " 1.234568E+07"},
        {9999999.6, Precision::Single, " 1E+07"},
        {2.5, Precision::Single, " 2.5"},
        {0.0001, Precision::Single, " .0001"},
        {1.5e-7, Precision::Single, " 1.5E-07"},
        {-1e-8, Precision::Single, "-1E-08"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(numberText(c.value, c.precision), c.expected)
            << c.value << (c.precision == Precision::Single ? " single" : " double");
}

TEST(NumberText, PrintedNumberAddsOneBlank) {
    EXPECT_EQ(printedNumber(5), " 5 ");
    EXPECT_EQ(printedNumber(-1.5), "-1.5 ");
}

TEST(NumberText, TextToNumberReadsSignDigitsAndOnePoint) {
    // Blanks are skipped, and reading stops at the first character that cannot continue the
    // number: the second point ends "1.2.3" at 1.2 and the "e" ends "1e5" at 1. Without a digit
    // before the stop the result is 0.
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5}, {" 1 2 . 5 ", 12.5},
        {"-.5", -0.5},  {"+3", 3},
        {"- 4", -4},    {"1.2.3", 1.2},
        {"7x9", 7},     {"5.", 5},
        {"1e5", 1},     {"0027", 27},
        {"abc", 0},     {"", 0},
        {"--5", 0},     {".", 0},
        {"-", 0},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(textToNumber(text), expected) << '"' << text << '"';
}

TEST(NumberText, TextToNumberSurvivesAbsurdInput) {
    // Too large a number gives the largest double and not infinity; one too small to hold gives 0.
    EXPECT_EQ(textToNumber(std::string(400, '9')), std::numeric_limits<double>::max());
    EXPECT_EQ(textToNumber("." + std::string(400, '0') + "1"), 0);
    // Below the normal range but above zero: kept, not read as 0.
    EXPECT_EQ(textToNumber("." + std::string(320, '0') + "5"), 5e-321);
}

TEST(NumberText, DecimalNumberReadsTheWholeTextAsFromCharsWould) {
    // Unlike textToNumber, this refuses blanks, a leading plus and anything left over. A value out
    // of range, such as 1e400 or 1e-400, gives no value where the other reader settles for a
    // limit.
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"18", 18},
        {"-14.5", -14.5},
        {".5", 0.5},
        {"5.", 5},
        {"1.2e1", 12},
        {"25E-1", 2.5},
        {"1e+2", 100},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {" 1", std::nullopt},
        {"+1", std::nullopt},
        {"1x", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decimalNumber(c.text), c.value) << "'" << c.text << "'";
}

TEST(NumberText, RoundsHalvesToEvenAndClampsTo16Bits) {
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values beyond 16 bits stop
    // at the nearest limit: 40000 gives 32767.
    const std::pair<double, int> cases[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2},       {0.5, 0},       {1.5, 2},         {2.4999, 2},
        {27.5, 28}, {-7.6, -8}, {32767.4, 32767}, {40000, 32767}, {-40000, -32768}, {1e300, 32767},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(roundToInt16(value), expected) << value;
    // Not a number has to be caught on its own, as C++ leaves its conversion to an integer
    // undefined.
    EXPECT_EQ(roundToInt16(std::nan("")), 0);
}

struct FormatCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST(NumberText, FormatNumberFillsTheTemplate) {
    // Rounding works on the shortest decimal digits, not on the binary value: 1.005 is stored
    // slightly below that, yet gives 1.01. It also comes before the width check, so 9.996 in
    // "#.##" becomes 10.00, no longer fits and gets the "%". A value that rounds to zero loses its
    // minus, as -0.004 shows.
    const FormatCase cases[] = {
        // The worksheet templates: a trailing blank stays, points line up.
        {"##.# ", 12.5, "12.5 "},
        {"#.##", 3.25, "3.25"},
        {"  ##.# ", 1.5, "   1.5 "},
        {"###", 7, "  7"},
        {"##.", 12, "12."},
        // A "0" before the point only where a "#" stands.
        {"##.##", 0.25, " 0.25"},
        {".##", 0.25, ".25"},
        // Rounding to the places after the point, halves away from zero.
        {"###", 7.5, "  8"},
        {"###.#", 2.25, "  2.3"},
        {"#.##", 1.005, "1.01"},
        {"##.##", 9.996, "10.00"},
        {"##.##", 0.004, " 0.00"},
        {"##.##", -0.004, " 0.00"},
        // Negative values: the sign takes a digit position.
        {"##.##", -1.5, "-1.50"},
        {"##.##", -0.25, "-0.25"},
        {"#.##", -0.25, "-.25"},
        // Too wide: the whole value after "%".
        {"###", 1234, "%1234"},
        {"##.##", 123.456, "%123.46"},
        {"#.##", 9.996, "%10.00"},
        {".##", 1.25, "%1.25"},
        {".##", -0.25, "%-.25"},
        {"#.#", -12.5, "%-12.5"},
        // Values whose shortest digits are 16 or 17 long, and one below the
        // normal range.
        {"#.################", 0.1 + 0.7, "0.7999999999999999"},
        {"#.################", 1 + 0x1p-52, "1.0000000000000002"},
        {"#.##", 5e-324, "0.00"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatNumber(c.pattern, c.value), c.expected)
            << '"' << c.pattern << "\" " << c.value;
}

TEST(NumberText, FormatNumbersGivesEachFieldItsValue) {
    // Text between the fields is copied as it stands, and a ")" right after a field ends it.
    EXPECT_EQ(formatNumbers("#.# / ##.##", {1.5, 12.25}), "1.5 / 12.25");
    EXPECT_EQ(formatNumbers("#.#) ##.##", {0.5, 3}), "0.5)  3.00");
    // Output stops at the first field without a value.
    EXPECT_EQ(formatNumbers("#.# / ##.##", {1.5}), "1.5 / ");
    // The template starts again while values remain.
    EXPECT_EQ(formatNumbers("##", {1, 2, 3}), " 1 2 3");
}

}  // namespace
