#pragma once
// The number ranges editor: the lowest and highest whole part of every
// operand, typed digit by digit.
#include "app/app.h"
#include "worksheet/worksheet_format.h"

// Writes the ranges and the digit counts derived from them; on Esc leaves
// backSignal in middleDigits and every range at 0.
void editRanges(App& app, WorksheetFormat& format);

// "# of Digits in Top": 1 "Must be >= bottom" or 2 "Allow < bottom"; cannot be skipped.
int askTopDigitRule(App& app);
