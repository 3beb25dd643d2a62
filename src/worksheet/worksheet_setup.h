#pragma once
// Creating a worksheet: digits, ranges, decimals, problems per page, the
// Variety mix, then the final prompt that prints or saves it.
#include <functional>
#include <string>

#include "app/app.h"
#include "worksheet/worksheet_format.h"

// What the final prompt hands the finished format to. Saving and printing
// live in subsystems that build on this one, so the wiring passes them in.
struct SetupOutlets {
    std::function<void(const WorksheetFormat&)> saveFormat;
    std::function<void(const WorksheetFormat&, Origin)> printOptions;
};

void WorksheetSetup(App& app, Operation operation, const SetupOutlets& outlets);
