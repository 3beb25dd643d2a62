#pragma once
// A class run's pupil on the top line of each page: the name where the
// heading holds the placeholder, else after the heading and two blanks, the
// line cut where the page ends.
#include <string>
#include <string_view>

// Typed as text in the header editor where the name is to stand.
inline constexpr std::string_view PupilPlaceholder = "@NAME";

// The top line of a page holds this many characters after its indent: the
// 80 columns of a page less the 6 that every heading starts after.
inline constexpr int TopLineLength = 74;

// `line` (a heading or an answer page's title, PC bytes) with the pupil's
// name (PC bytes) put in, cut to TopLineLength, without trailing blanks.
std::string lineWithPupil(std::string_view line, std::string_view name);

// Whether the whole name stands in that line.
bool pupilNameFits(std::string_view line, std::string_view name);
