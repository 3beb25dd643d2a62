#pragma once
// Worksheet formats for tests: an operation's new format with the digit and
// decimal counts, and the problems per page, that a test is about.
#include <cstdint>

#include "worksheet/worksheet_format.h"

// Whole digits of the top, middle and bottom numbers.
inline WorksheetFormat withDigits(Operation op, int top, int middle, int bottom) {
    WorksheetFormat f = newWorksheetFormat(op);
    f.topDigits = static_cast<std::int16_t>(top);
    f.middleDigits = static_cast<std::int16_t>(middle);
    f.bottomDigits = static_cast<std::int16_t>(bottom);
    return f;
}

// Whole digits and decimal places of each number, in the order the set-up
// screens ask for them.
inline WorksheetFormat withWidths(Operation op, int td, int tp, int md, int mp, int bd, int bp) {
    WorksheetFormat f = withDigits(op, td, md, bd);
    f.topDecimals = static_cast<std::int16_t>(tp);
    f.middleDecimals = static_cast<std::int16_t>(mp);
    f.bottomDecimals = static_cast<std::int16_t>(bp);
    return f;
}

inline WorksheetFormat withProblems(WorksheetFormat f, int across, int down) {
    f.problemsAcross = static_cast<std::int16_t>(across);
    f.problemsDown = static_cast<std::int16_t>(down);
    return f;
}
