/*
 * Splits a printer's code line at its commas and turns the fields after the name into the bytes to
 * send.
 */
#include "printer/code_line.h"

#include "shell/base/number_text.h"

std::string_view functionName(std::string_view line) {
    return line.substr(0, line.find(','));
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> codeFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t comma = line.find(',');
    while (comma != std::string_view::npos) {
        std::size_t next = line.find(',', comma + 1);
        // The last field runs to the end of the line: "A,27," has its second comma at 4, so the
        // end is 5 and the field is empty.
        std::size_t end = next == std::string_view::npos ? line.size() : next;
        fields.push_back(line.substr(comma + 1, end - comma - 1));
        comma = next;
    }
    return fields;
}

std::optional<unsigned char> codeByte(std::string_view field) {
    int value = roundToInt16(textToNumber(field));
    if (value < 0 || value > 255) return std::nullopt;
    return static_cast<unsigned char>(value);
}

// "A,27,300,66" gives the two bytes 27 and 66.
std::string codeBytes(std::string_view line) {
    std::string bytes;
    for (std::string_view field : codeFields(line))
        if (auto byte = codeByte(field)) bytes += static_cast<char>(*byte);
    return bytes;
}
