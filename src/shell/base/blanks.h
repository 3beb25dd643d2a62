#pragma once
// Texts without the blanks (code 32) that pad them at their ends: names,
// headings and records are all padded with blanks, never other white space.
#include <string>
#include <string_view>

inline std::string trimTrailingBlanks(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

inline std::string trimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : trimTrailingBlanks(text.substr(first));
}
