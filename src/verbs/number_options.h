#pragma once
// The whole-number options of the command line, checked before they are
// read so that a wrong value is told in words: "2.5 is not a whole number",
// "6 is not in range 1 to 5", "must be 1 or more".
#include <CLI/CLI.hpp>

// low to high.
CLI::Validator wholeNumberIn(int low, int high);
// 1 or more.
CLI::Validator countingNumber();
// Any whole number a 16-bit value holds; its range is checked once it is
// known what it counts.
CLI::Validator wholeNumber();
