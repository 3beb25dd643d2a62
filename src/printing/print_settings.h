#pragma once
// How a run's problems are drawn on the page, as the print options leave it,
// and where the pages go.

// Where the numbers of a stacked problem stand in its field; the stored and
// logged numbers.
enum class NumberPosition {
    Aligned = 1,
    RightJustified = 2,
    Mixture = 3,  // aligned or right-justified, chosen for each problem
    Default = 4,  // right-justify multiplication, align the rest
};

// The rule under a stacked problem, as the character it is printed with.
enum class LineType : unsigned char {
    Hyphen = 45,
    Underscore = 95,
    Overline = 176,  // drawn over the row below on laser printers
    Solid = 196,     // the box-drawing line of dot-matrix printers
};

constexpr int DefaultDivisionLayout = 5;  // divisor, bracket, dividend

// The settings the print options screen lets the user change; reset to these
// defaults on every visit, and given back by Esc in a picker.
struct PrintSettings {
    LineType lineType = LineType::Hyphen;
    int divisionLayout = DefaultDivisionLayout;  // 1 to 6
    NumberPosition numberPosition = NumberPosition::Default;
};

enum class Destination { Printer = 1, File = 2 };
