#pragma once
// Blanks (code 32), the padding of names, headings and records, never other
// white space: runs of them, texts padded out with them, and texts without
// those at their ends.
#include <algorithm>
#include <string>
#include <string_view>

// A negative count gives no blanks.
inline std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// Never cuts: a text already `width` long or longer stays whole, so a column
// of a listing overflows rather than losing characters.
inline std::string padded(std::string text, int width) {
    text += blanks(width - static_cast<int>(text.size()));
    return text;
}

inline std::string trimTrailingBlanks(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

inline std::string trimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : trimTrailingBlanks(text.substr(first));
}
