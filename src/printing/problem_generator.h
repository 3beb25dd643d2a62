#pragma once
// Draws the problems of one print run from a worksheet format, and computes
// their answers.
#include <cstdint>
#include <string>

#include "printing/page_mode.h"
#include "printing/problem_set.h"
#include "shell/base/clock.h"
#include "shell/base/random.h"
#include "worksheet/worksheet_format.h"

// Refusal texts, short enough to stand centred on line 25.
inline const std::string NeverValidText =
    "These settings can never give a valid problem - change the ranges";
inline const std::string DamagedFormatText =
    "These settings are damaged - set up the worksheet again";

// 10 x (digits of low) + (digits of high): 5 to 250 gives 13.
std::int16_t digitSpan(int low, int high);

// One whole part from low to high: first a digit count between the digits of
// low and of high, each equally likely, then a value of that many digits.
// Reseeds from the clock first. Expects 0 <= low <= high <= 9999 and
// span = digitSpan(low, high).
std::int16_t drawWhole(Random& random, const Clock& clock, int low, int high, int span);

// One draw of top, middle and bottom (no sign yet); every number has a
// fractional part of at least .1 with at most its decimal places. The format
// is one that generationRefusal accepts.
Problem drawOperands(Random& random, const Clock& clock, const WorksheetFormat& format);

// Redraws a Subtraction or "Must be >= bottom" Multiplication problem gets
// before its last draw is mended into a valid one. Reseeds within one clock
// tick leave the generator running on, so every redraw is a fresh draw and a
// rule that one draw in 150 meets runs out for fewer than one problem in
// 1000. The bound is one of time: a run whose 500 problems all run out takes
// about a third of a second.
inline constexpr int MaxRedraws = 1024;

// One problem of a format other than Variety, sign included. A Subtraction
// with top below bottom, or a "Must be >= bottom" Multiplication with the
// wider bottom, is drawn again up to `redraws` times; a last draw that still
// breaks the rule is mended into a valid problem within the ranges.
Problem drawRuledProblem(Random& random, const Clock& clock, const WorksheetFormat& format,
                         int redraws = MaxRedraws);

// Characters of value printed with `decimals` places and no leading zero:
// 45.7 with 2 places gives 5, 0.5 with 2 places gives 3.
std::int16_t printedWidth(double value, int decimals);

// Why the format cannot be printed, or "" when it can: DamagedFormatText for
// values the set-up screens never leave, NeverValidText for a Subtraction or
// "Must be >= bottom" Multiplication whose rule no draw can meet. A Variety
// mix outside 1 to 3 is no refusal: its signs are drawn as for mix 3.
std::string generationRefusal(const WorksheetFormat& format);

struct GeneratedProblems {
    ProblemSet problems;
    std::string refusal;  // "" when problems holds the run
    bool refused() const { return !refusal.empty(); }
};

// Every problem of a run of pageCount (1 to 5) pages; pageMode is ignored for
// one page. A refused format (generationRefusal, or
// a page count outside 1 to 5) draws nothing and answers the refusal.
GeneratedProblems generateProblems(Random& random, const Clock& clock,
                                   const WorksheetFormat& format, int pageCount, PageMode pageMode);

// The double nearest the exact answer, free of binary noise: 0.1 + 0.2
// answers 0.3. The numbers have at most four places, as drawn here.
double computeAnswer(const Problem& problem, const WorksheetFormat& format);
