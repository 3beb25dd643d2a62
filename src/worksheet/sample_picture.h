#pragma once
// The sample problem on the right of the decimal places screen: each number
// as rows of "d" with its decimal point, and a pointer at the one being asked.
#include <string>

#include "shell/ui/console.h"
#include "worksheet/worksheet_format.h"

namespace samplestage {
constexpr int Divisor = 1;
constexpr int Dividend = 2;
constexpr int TopOfThree = 3;
constexpr int Top = 4;  // also the middle number of a three-number Addition
constexpr int Bottom = 5;
constexpr int None = 6;
}  // namespace samplestage

void SamplePicture(Console& console, const WorksheetFormat& format, int stage);

// A number's digits as the set-up screens picture them: one "d" each.
inline std::string digitMarks(int count) {
    return std::string(static_cast<std::size_t>(count), 'd');
}
