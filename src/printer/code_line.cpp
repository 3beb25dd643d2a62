#include "printer/code_line.h"

#include <cctype>

#include "shell/base/number_text.h"

namespace {

std::string withoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ') kept += c;
    return kept;
}

// Sign, digits and at most one point, with at least one digit, and nothing else.
bool isDecimalText(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace

std::string_view functionName(std::string_view line) {
    return line.substr(0, line.find(','));
}

std::vector<std::string_view> codeFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t comma = line.find(',');
    while (comma != std::string_view::npos) {
        std::size_t next = line.find(',', comma + 1);
        std::size_t end = next == std::string_view::npos ? line.size() : next;
        fields.push_back(line.substr(comma + 1, end - comma - 1));
        comma = next;
    }
    return fields;
}

std::optional<unsigned char> codeByte(std::string_view field) {
    std::string text = withoutBlanks(field);
    if (text.empty()) return 0;
    if (!isDecimalText(text)) return std::nullopt;
    int value = roundToInt16(textToNumber(text));
    if (value < 0 || value > 255) return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::string codeBytes(std::string_view line) {
    std::string bytes;
    for (std::string_view field : codeFields(line))
        if (auto byte = codeByte(field)) bytes += static_cast<char>(*byte);
    return bytes;
}
