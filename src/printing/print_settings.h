#pragma once
// How a run's problems are drawn on the page, as the print options leave it
// and the environment asks for, and where the pages go.
#include <optional>
#include <string_view>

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

// The type sizes a teacher may ask for as the least of a typeset page.
inline constexpr double LeastTypeSize = 6;
inline constexpr double MostTypeSize = 48;

// The settings the print options screen lets the user change, reset to
// these defaults on every visit and given back by Esc in a picker, and two
// the environment sets for every run.
struct PrintSettings {
    LineType lineType = LineType::Hyphen;
    int divisionLayout = DefaultDivisionLayout;  // 1 to 6
    NumberPosition numberPosition = NumberPosition::Default;
    // What stands between the whole part and the fraction of every printed
    // number: '.' or ','.
    char decimalMark = '.';
    // The least type size of a typeset page (the spooler, a PDF), in points;
    // 0: as large as the sheet allows, never below a full page's.
    double typeSize = 0;
};

// A type size as SUMWELL_TYPE_SIZE or --type-size gives it: a number of
// points from LeastTypeSize to MostTypeSize; nothing for anything else.
std::optional<double> typeSizeOf(std::string_view text);

// The defaults with SUMWELL_DECIMAL_MARK ("," for a comma; anything else is
// a point) and SUMWELL_TYPE_SIZE (a size typeSizeOf takes; else none).
PrintSettings printSettingsInForce();

enum class Destination { Printer = 1, File = 2 };
