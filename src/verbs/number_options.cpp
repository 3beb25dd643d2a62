/*
 * Supplies the CLI11 validators for whole-number options. They share wholeValue(), then test their
 * own range; an empty string returned means the text is accepted, any other is the error message.
 */
#include "verbs/number_options.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// The value of an optional sign and digits, nothing else; the largest value
// for a count of digits beyond it.
std::optional<long long> wholeValue(const std::string& text) {
    // from_chars takes no plus sign, so the sign is stepped over here. A sign alone is no number.
    std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    // from_chars leaves the value untouched on overflow but still passes over the digits. The
    // largest value makes callers report the range, not a missing number.
    if (error == std::errc::result_out_of_range) value = LLONG_MAX;
    return text[0] == '-' ? -value : value;
}

std::string notWhole(const std::string& text) {
    return text.empty() ? "a whole number is missing" : text + " is not a whole number";
}

}  // namespace

CLI::Validator wholeNumberIn(int low, int high) {
    std::string range = std::to_string(low) + " to " + std::to_string(high);
    // The range text is captured by value because the validator outlives this call. It also serves
    // as the description in the help.
    return {[low, high, range](std::string& text) -> std::string {
                std::optional<long long> value = wholeValue(text);
                if (!value) return notWhole(text);
                if (*value < low || *value > high) return text + " is not in range " + range;
                return "";
            },
            range};
}

CLI::Validator countingNumber() {
    return {[](std::string& text) -> std::string {
                std::optional<long long> value = wholeValue(text);
                if (!value) return notWhole(text);
                if (*value < 1) return "must be 1 or more";
                // The option's value ends in an int, so this keeps the later conversion in range.
                if (*value > INT_MAX) return text + " is too large";
                return "";
            },
            "1 or more"};
}

CLI::Validator wholeNumber() {
    return {[](std::string& text) -> std::string {
                std::optional<long long> value = wholeValue(text);
                if (!value) return notWhole(text);
                // The limits are those of 16 bits: 32767 passes and 32768 is refused.
                if (*value < INT16_MIN || *value > INT16_MAX) return text + " is out of range";
                return "";
            },
            ""};
}
