#pragma once
// Numbers as the program writes and reads them.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

enum class Precision { Single, Double };

// A leading blank for non-negative values, "-" for negative ones; integers
// without a point; reals rounded to 7 (Single) or 16 (Double) significant
// digits, trailing zeros dropped, no "0" before the point (" .5").
std::string numberText(double value, Precision precision = Precision::Double);

// What a print statement writes for a number: its text and one blank.
std::string printedNumber(double value, Precision precision = Precision::Double);

// Blanks anywhere are ignored; then an optional sign, digits and one point;
// reading stops at the first other character; no digits gives 0.
double textToNumber(std::string_view text);

// The whole of `text` as a decimal number (an optional minus, digits with at
// most one point, an optional exponent) within a double's range; nothing
// otherwise. Such text is read as from_chars reads it, but through strtod:
// from_chars' floating-point half would bring the maths library into the
// program.
std::optional<double> decimalNumber(std::string_view text);

// Nearest integer, halves to the even neighbour, clamped to 16 bits.
std::int16_t roundToInt16(double value);

// Template output: "#" digit positions, at most one ".", blanks copied as they
// stand; a value too wide is written whole after a "%".
std::string formatNumber(std::string_view pattern, double value);

// The same template for several values: each field takes the next value, the
// template starts again while values remain, and output stops at the first
// field that has no value left (the literal text before it is written).
std::string formatNumbers(std::string_view pattern, std::initializer_list<double> values);
