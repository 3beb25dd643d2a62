#pragma once
// Everything that describes one worksheet to be printed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What a worksheet practises. A saved format whose stored name is none of
// the five reads as Unknown and cannot be printed.
enum class Operation { Unknown, Addition, Subtraction, Multiplication, Division, Variety };

// "Addition", ..., "Variety": the name stored in a format record and shown on
// screen and page; empty for Unknown.
std::string_view operationName(Operation operation);
// The operation of that exact name; Unknown for any other text.
Operation operationNamed(std::string_view name);

// Meanings of middleDigits outside Addition.
namespace topDigitRule {
constexpr std::int16_t MustBeAtLeastBottom = 1;  // "Must be >= bottom"
constexpr std::int16_t AllowBelowBottom = 2;     // "Allow < bottom"
constexpr std::int16_t SameWidth = 3;            // found by the browser; prints like 2
}  // namespace topDigitRule

// Left in middleDigits by the ranges editor on Esc: back to the digits screen.
constexpr std::int16_t backSignal = 88;

// Where a format comes from; places the boxes of the screens it passes.
enum class Origin : int { Setup = 1, Browser = 2 };

struct WorksheetFormat {
    Operation operation = Operation::Unknown;
    std::int16_t problemsAcross = 0;
    std::int16_t problemsDown = 0;
    std::int16_t topDigits = 4;
    // Addition: middle digit count (0 = none); Multiplication: topDigitRule;
    // Variety: mix (1 add+sub, 2 add+mult, 3 all three); otherwise 0.
    std::int16_t middleDigits = 0;
    std::int16_t bottomDigits = 4;
    std::int16_t topDecimals = 0;
    std::int16_t middleDecimals = 0;
    std::int16_t bottomDecimals = 0;
    std::int16_t answerDecimals = 0;
    // Index 1 top (divisor), 2 middle, 3 bottom (dividend); index 0 unused.
    std::array<std::int16_t, 4> rangeMin{};
    std::array<std::int16_t, 4> rangeMax{};

    bool operator==(const WorksheetFormat&) const = default;
};

// Addition with a middle number: the only problems with three numbers.
bool hasMiddleNumber(const WorksheetFormat& format);

// A fresh format for the operation chosen in the main menu.
WorksheetFormat newWorksheetFormat(Operation operation);

// "+", "-", "x", "?" for Variety, and byte 246 (the division sign) for Division.
std::string operatorSign(Operation operation);

// Digits of a whole number written without sign or leading zeros (0 has one).
int digitCount(int value);

// The largest answerDecimals the operation and decimal counts allow.
int answerDecimalsLimit(const WorksheetFormat& format);
