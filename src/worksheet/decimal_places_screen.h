#pragma once
// Asks the decimal places of each number of the problem beside a sample picture.
#include <string>
#include <vector>

#include "app/app.h"
#include "worksheet/worksheet_format.h"

// One number to ask about: what the question calls it, the picture stage that
// points at it, and the decimal places it allows.
struct DecimalQuestion {
    std::string name;  // "divisor", "top", ...
    int stage;
    int low;
    int high;
};

// The questions in the order they are asked. `answeredTop` is the top number's
// answer so far (the Multiplication bottom bound depends on it).
std::vector<DecimalQuestion> decimalQuestions(const WorksheetFormat& format, int minBottomLength,
                                              int answeredTop);

// Row 25 while a decimal-places answer waits for confirmation.
void decimalsContinueHelpLine(Console& console);

// Writes topDecimals, middleDecimals and bottomDecimals; returns on Enter.
void DecimalPlacesScreen(App& app, WorksheetFormat& format, int minBottomLength);
