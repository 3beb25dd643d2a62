#pragma once
// Formats for the set-up screen tests, built from their digit and decimal counts.
#include <cstdint>
#include <string>

#include "worksheet/worksheet_format.h"

inline WorksheetFormat widths(Operation op, int td, int tp, int md, int mp, int bd, int bp) {
    WorksheetFormat f = newWorksheetFormat(op);
    f.topDigits = static_cast<std::int16_t>(td);
    f.topDecimals = static_cast<std::int16_t>(tp);
    f.middleDigits = static_cast<std::int16_t>(md);
    f.middleDecimals = static_cast<std::int16_t>(mp);
    f.bottomDigits = static_cast<std::int16_t>(bd);
    f.bottomDecimals = static_cast<std::int16_t>(bp);
    return f;
}
