#pragma once
// How a run's problems are drawn on the page, as the print options leave it,
// and where the pages go.

namespace numberposition {
constexpr int Aligned = 1;
constexpr int RightJustified = 2;
constexpr int Mixture = 3;
constexpr int Default = 4;  // right-justify multiplication, align the rest
}  // namespace numberposition

namespace printdefault {
constexpr int LineType = 45;       // hyphen
constexpr int DivisionLayout = 5;  // divisor, bracket, dividend
constexpr int NumberPosition = numberposition::Default;
}  // namespace printdefault

// The settings the print options screen lets the user change; reset to these
// defaults on every visit.
struct PrintSettings {
    // The rule under a problem: 45, 95, 196 or 176.
    int lineType = printdefault::LineType;
    int divisionLayout = printdefault::DivisionLayout;  // 1 to 6
    // 1 align, 2 right-justify, 3 mixture, 4 default.
    int numberPosition = printdefault::NumberPosition;
};

enum class Destination { Printer = 1, File = 2 };
