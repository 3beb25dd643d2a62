#pragma once
// The worksheet the print benchmarks run: 10 across and 10 down, the largest page.
#include "worksheet/worksheet_format.h"

inline WorksheetFormat fullPageAddition() {
    WorksheetFormat format = newWorksheetFormat(Operation::Addition);
    format.middleDigits = 0;
    format.topDigits = format.bottomDigits = 1;
    format.topDecimals = format.bottomDecimals = 1;
    format.answerDecimals = 1;
    format.problemsAcross = format.problemsDown = 10;
    format.rangeMin = {0, 0, 0, 0};
    format.rangeMax = {0, 9, 9, 9};
    return format;
}
