/*
 * Joins a heading and a pupil's name, then cuts the result to the line. Text and fit test share
 * one join, so they agree on where the name ends.
 */
#include "printing/pupil_heading.h"

#include "shell/base/blanks.h"

namespace {

constexpr std::string_view NameGap = "  ";

// The line before it is cut, and where the name ends in it.
struct JoinedLine {
    std::string text;
    std::size_t nameEnd;
};

JoinedLine joined(std::string_view line, std::string_view name) {
    // The first placeholder alone is replaced; a second one stays as typed.
    std::size_t at = line.find(PupilPlaceholder);
    if (at != std::string_view::npos) {
        std::string text = std::string(line.substr(0, at)) + std::string(name);
        std::size_t nameEnd = text.size();
        return {text + std::string(line.substr(at + PupilPlaceholder.size())), nameEnd};
    }
    std::string text = trimTrailingBlanks(line);
    if (!text.empty()) text += NameGap;
    text += name;
    return {text, text.size()};
}

}  // namespace

std::string lineWithPupil(std::string_view line, std::string_view name) {
    std::string text = joined(line, name).text;
    return trimTrailingBlanks(std::string_view(text).substr(0, TopLineLength));
}

bool pupilNameFits(std::string_view line, std::string_view name) {
    // Measured before the cut: a 70-character heading, 2 blanks and a 5-character name end at 77,
    // past 74.
    return joined(line, name).nameEnd <= static_cast<std::size_t>(TopLineLength);
}
