#include "printing/problem_generator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shell/base/number_text.h"

namespace {

constexpr std::array<int, 5> bandLow{0, 0, 10, 100, 1000};
constexpr std::array<int, 5> bandHigh{0, 9, 99, 999, 9999};
constexpr std::array<int, 5> powersOfTen{1, 10, 100, 1000, 10000};

constexpr int HighestWhole = 9999;
constexpr int MostDecimals = 4;
constexpr int MostDigits = 4;

void reseed(Random& random, const Clock& clock) {
    random.randomize(clock.secondsSinceMidnight());
}

// a + floor(random x (b - a + 1)). The product is taken in double so that a
// random value just below 1 can never round up to b + 1.
int uniform(Random& random, int low, int high) {
    double scaled = static_cast<double>(random.random()) * (high - low + 1);
    return low + static_cast<int>(std::floor(scaled));
}

// Digits before the point of a number with this whole part: none below 1.
int wholePartDigits(int whole) {
    return whole == 0 ? 0 : digitCount(whole);
}

// The whole parts and fraction numerators of one draw, index 0 top, 1
// middle, 2 bottom.
struct Parts {
    std::array<int, 3> whole{};
    std::array<int, 3> numerator{};
};

std::array<int, 3> decimalsOf(const WorksheetFormat& format) {
    return {format.topDecimals, format.middleDecimals, format.bottomDecimals};
}

// The numerator is written without leading zeros, so 5 and 50 both give .5.
double compose(int whole, int numerator) {
    return textToNumber(std::to_string(whole) + "." + std::to_string(numerator));
}

Problem problemOf(const Parts& parts) {
    Problem problem;
    problem.top = compose(parts.whole[0], parts.numerator[0]);
    problem.middle = compose(parts.whole[1], parts.numerator[1]);
    problem.bottom = compose(parts.whole[2], parts.numerator[2]);
    return problem;
}

Parts drawParts(Random& random, const Clock& clock, const WorksheetFormat& format) {
    reseed(random, clock);
    Parts parts;
    for (std::size_t i = 0; i < 3; ++i) {
        int low = format.rangeMin[i + 1];
        int high = format.rangeMax[i + 1];
        parts.whole[i] = drawWhole(random, clock, low, high, digitSpan(low, high));
    }
    std::array<int, 3> decimals = decimalsOf(format);
    for (std::size_t i = 0; i < 3; ++i) {
        auto places = static_cast<std::size_t>(std::clamp(decimals[i], 0, MostDecimals));
        parts.numerator[i] = uniform(random, 1, powersOfTen[places] - 1);
    }
    return parts;
}

bool mustBeAtLeastBottom(const WorksheetFormat& format) {
    return format.operation == Operation::Multiplication &&
           format.middleDigits == topDigitRule::MustBeAtLeastBottom;
}

int topWidth(const Problem& problem, const WorksheetFormat& format) {
    return printedWidth(problem.top, format.topDecimals);
}

int bottomWidth(const Problem& problem, const WorksheetFormat& format) {
    return printedWidth(problem.bottom, format.bottomDecimals);
}

bool meetsRule(const Problem& problem, const WorksheetFormat& format) {
    if (format.operation == Operation::Subtraction) return problem.top >= problem.bottom;
    if (mustBeAtLeastBottom(format))
        return bottomWidth(problem, format) <= topWidth(problem, format);
    return true;
}

// Makes top >= bottom while keeping as much of the draw as the ranges allow:
// the top whole part rises to the bottom minimum, the bottom one falls to
// the top one, and on equal whole parts the bottom fraction becomes .1.
void mendSubtraction(Parts& parts, const WorksheetFormat& format) {
    int& top = parts.whole[0];
    int& bottom = parts.whole[2];
    top = std::max(top, static_cast<int>(format.rangeMin[3]));
    bottom = std::min(bottom, top);
    if (compose(top, parts.numerator[0]) < compose(bottom, parts.numerator[2]))
        parts.numerator[2] = 1;
}

// Makes the top at least as wide as the bottom: the top whole part rises to
// the smallest value wide enough, or, when even the top maximum is too
// narrow, the top takes its maximum and the bottom falls to the largest
// value narrow enough. Widths depend on the whole parts only.
void mendMultiplication(Parts& parts, const WorksheetFormat& format) {
    int slack = format.topDecimals - format.bottomDecimals;
    int neededTopDigits = wholePartDigits(parts.whole[2]) - slack;
    if (neededTopDigits <= MostDigits) {
        int lowest = neededTopDigits <= 1 ? neededTopDigits
                                          : bandLow[static_cast<std::size_t>(neededTopDigits)];
        int candidate = std::max(lowest, static_cast<int>(format.rangeMin[1]));
        if (candidate <= format.rangeMax[1]) {
            parts.whole[0] = candidate;
            return;
        }
    }
    parts.whole[0] = format.rangeMax[1];
    int allowedBottomDigits = std::min(wholePartDigits(parts.whole[0]) + slack, MostDigits);
    parts.whole[2] = std::min(bandHigh[static_cast<std::size_t>(allowedBottomDigits)],
                              static_cast<int>(format.rangeMax[3]));
}

Sign operationSign(Operation operation) {
    if (operation == Operation::Subtraction) return Sign::Minus;
    if (operation == Operation::Multiplication) return Sign::Times;
    if (operation == Operation::Division) return Sign::Divide;
    return Sign::Plus;
}

}  // namespace

Problem drawRuledProblem(Random& random, const Clock& clock, const WorksheetFormat& format,
                         int redraws) {
    Parts parts = drawParts(random, clock, format);
    for (int redraw = 0; redraw < redraws && !meetsRule(problemOf(parts), format); ++redraw)
        parts = drawParts(random, clock, format);
    if (!meetsRule(problemOf(parts), format)) {
        if (format.operation == Operation::Subtraction)
            mendSubtraction(parts, format);
        else
            mendMultiplication(parts, format);
    }
    Problem problem = problemOf(parts);
    problem.sign = operationSign(format.operation);
    return problem;
}

namespace {

// A mix word that no set-up screen leaves, as a damaged record may hold,
// draws its signs as the mix of all three.
int varietyMix(const WorksheetFormat& format) {
    int mix = format.middleDigits;
    return mix >= 1 && mix <= 3 ? mix : 3;
}

// 1 Addition, 2 Subtraction, 3 Multiplication; mix 2 never draws 2.
int drawVarietySign(Random& random, int mix) {
    int high = mix == 1 ? 2 : 3;
    int drawn = uniform(random, 1, high);
    while (mix == 2 && drawn == 2) drawn = uniform(random, 1, high);
    return drawn;
}

Sign varietySign(int drawn, const Problem& problem, const WorksheetFormat& format, Sign previous) {
    int mix = varietyMix(format);
    int wT = topWidth(problem, format);
    int wB = bottomWidth(problem, format);
    bool topAtLeastBottom = problem.top >= problem.bottom;
    if (drawn == 1) {
        int kT = digitCount(format.rangeMin[1]) + format.topDecimals;
        int kB = digitCount(format.rangeMax[3]) + format.bottomDecimals;
        Sign sign = Sign::Plus;
        if ((mix == 1 || mix == 3) && previous != Sign::Minus && topAtLeastBottom &&
            format.rangeMax[3] >= format.rangeMin[1])
            sign = Sign::Minus;
        if ((mix == 2 || mix == 3) && previous != Sign::Times && wB < wT && kB >= kT)
            sign = Sign::Times;
        return sign;
    }
    if (drawn == 3) {
        if (wB <= wT) return Sign::Times;
        return mix == 3 && topAtLeastBottom ? Sign::Minus : Sign::Plus;
    }
    if (topAtLeastBottom) return Sign::Minus;
    return mix == 3 && wB < wT ? Sign::Times : Sign::Plus;
}

Problem drawVarietyProblem(Random& random, const Clock& clock, const WorksheetFormat& format,
                           Sign previous) {
    int drawn = drawVarietySign(random, varietyMix(format));
    Problem problem = drawOperands(random, clock, format);
    problem.sign = varietySign(drawn, problem, format, previous);
    return problem;
}

bool isDamaged(const WorksheetFormat& format) {
    auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (format.operation == Operation::Unknown) return true;
    if (!within(format.problemsAcross, 1, ProblemSet::MaxColumns) ||
        !within(format.problemsDown, 1, ProblemSet::MaxRows))
        return true;
    for (std::size_t i = 1; i <= 3; ++i)
        if (!within(format.rangeMin[i], 0, format.rangeMax[i]) ||
            !within(format.rangeMax[i], 0, HighestWhole))
            return true;
    bool middlePrinted = hasMiddleNumber(format);
    return !within(format.topDecimals, 1, MostDecimals) ||
           !within(format.middleDecimals, middlePrinted ? 1 : 0, MostDecimals) ||
           !within(format.bottomDecimals, 1, MostDecimals);
}

bool ruleNeverMet(const WorksheetFormat& format) {
    if (format.operation == Operation::Subtraction) return format.rangeMax[1] < format.rangeMin[3];
    if (!mustBeAtLeastBottom(format)) return false;
    int widestTop = wholePartDigits(format.rangeMax[1]) + format.topDecimals;
    int narrowestBottom = wholePartDigits(format.rangeMin[3]) + format.bottomDecimals;
    return widestTop < narrowestBottom;
}

// Every drawn number has at most four places, so in ten-thousandths it is a
// whole number, and sums, differences and products are exact in 64 bits.
std::int64_t tenThousandths(double value) {
    // Rounded half away from zero, as llround would, without the maths library.
    double scaled = value * 10000;
    return static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

// The number `scaled` / 10^places written as decimal text and read back: the
// double nearest the exact answer. Reading back the answer computed in
// doubles would keep the noise of sums such as 1563.4022 + 3572.3058, whose
// 16-digit text is 5135.708000000001.
double exactDecimal(std::int64_t scaled, int places) {
    std::int64_t unit = 1;
    for (int i = 0; i < places; ++i) unit *= 10;
    std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    std::string fraction = std::to_string(unit + magnitude % unit).substr(1);
    return textToNumber((scaled < 0 ? "-" : "") + std::to_string(magnitude / unit) + "." +
                        fraction);
}

}  // namespace

std::int16_t digitSpan(int low, int high) {
    return static_cast<std::int16_t>(10 * digitCount(low) + digitCount(high));
}

std::int16_t drawWhole(Random& random, const Clock& clock, int low, int high, int span) {
    reseed(random, clock);
    int first = std::clamp(span / 10, 1, MostDigits);
    int last = std::clamp(span % 10, first, MostDigits);
    std::array<int, 5> lows = bandLow;
    std::array<int, 5> highs = bandHigh;
    lows[static_cast<std::size_t>(first)] = low;
    highs[static_cast<std::size_t>(last)] = high;
    auto digits = static_cast<std::size_t>(uniform(random, first, last));
    return static_cast<std::int16_t>(uniform(random, lows[digits], highs[digits]));
}

Problem drawOperands(Random& random, const Clock& clock, const WorksheetFormat& format) {
    return problemOf(drawParts(random, clock, format));
}

std::int16_t printedWidth(double value, int decimals) {
    int before = value < 1 ? 0 : digitCount(static_cast<int>(value));
    return static_cast<std::int16_t>(before + 1 + decimals);
}

std::string generationRefusal(const WorksheetFormat& format) {
    if (isDamaged(format)) return DamagedFormatText;
    if (ruleNeverMet(format)) return NeverValidText;
    return "";
}

GeneratedProblems generateProblems(Random& random, const Clock& clock,
                                   const WorksheetFormat& format, int pageCount,
                                   PageMode pageMode) {
    GeneratedProblems result;
    result.refusal = generationRefusal(format);
    if (result.refused()) return result;
    if (pageCount < 1 || pageCount > ProblemSet::MaxPages) {
        result.refusal = DamagedFormatText;
        return result;
    }
    ProblemSet& set = result.problems;
    bool variety = format.operation == Operation::Variety;
    for (int page = 1; page <= pageCount; ++page) {
        reseed(random, clock);
        for (int row = 1; row <= format.problemsDown; ++row) {
            for (int column = 1; column <= format.problemsAcross; ++column) {
                if (page > 1 && pageMode == PageMode::AllTheSame) {
                    set.at(page, row, column) = set.at(1, row, column);
                } else if (variety) {
                    // Column 1 has no previous sign, so every test of it passes.
                    Sign previous = column == 1 ? Sign::None : set.at(page, row, column - 1).sign;
                    set.at(page, row, column) = drawVarietyProblem(random, clock, format, previous);
                } else {
                    set.at(page, row, column) = drawRuledProblem(random, clock, format);
                }
            }
        }
    }
    return result;
}

double computeAnswer(const Problem& problem, const WorksheetFormat& format) {
    std::int64_t top = tenThousandths(problem.top);
    std::int64_t middle = tenThousandths(problem.middle);
    std::int64_t bottom = tenThousandths(problem.bottom);
    if (problem.sign == Sign::Plus) {
        return exactDecimal(top + bottom + (hasMiddleNumber(format) ? middle : 0), 4);
    }
    if (problem.sign == Sign::Minus) return exactDecimal(top - bottom, 4);
    if (problem.sign == Sign::Times) return exactDecimal(top * bottom, 8);
    // Both are whole numbers a double holds exactly, so the quotient is the
    // nearest double to the true one. A divisor of 0 is never drawn.
    if (problem.sign == Sign::Divide && top != 0)
        return static_cast<double>(bottom) / static_cast<double>(top);
    return 0;
}
