#pragma once
// Every setting of one saved format in a box, from which it can be printed
// without going through the set-up screens.
#include <string>

#include "app/app.h"
#include "formats/format_table.h"
#include "worksheet/worksheet_format.h"

// The smallest and largest value the generator can draw for a number with
// `decimals` places: "5.10 - 20.99" for 5 to 20 with 2 places.
std::string viewedRange(int min, int max, int decimals);

// The mix of a Variety format or the rule of a Multiplication format;
// "BAD DATA" for a value neither can hold.
std::string mixOrRuleText(const WorksheetFormat& format);

// Shows slot currentFormat; Enter asks the answer decimals and opens the
// print options for it, both with origin 2.
void viewFormat(App& app, FormatTable& table);
