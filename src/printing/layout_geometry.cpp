/*
 * Works out where the parts of a printed problem stand and what text they hold, without printing
 * anything. For a stacked run the frame is taken once from the format, and each problem's lines
 * are then built against it, so that they come out matching when right-aligned in one field.
 * Division problems get absolute columns instead, for the bar and the problem line separately.
 * Number widths come from the values themselves, except in the upper stacked lines and the
 * answers, which use widths set by the format.
 */
#include "printing/layout_geometry.h"

#include <algorithm>
#include <array>
#include <vector>

#include "printing/problem_generator.h"
#include "shell/base/number_text.h"

namespace {

// Digits before the point in the shortest decimal text; none below 1.
int printedWholeDigits(double value) {
    return printedWidth(value, 0) - 1;
}

// "#" digit positions; a negative count gives nothing.
std::string hashes(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), '#');
}

// By rows down, from 3 to 10: with the five header lines every worksheet page
// comes to 66 lines.
constexpr std::array<RowSpacing, 8> spacingByRows{{
    {17, 1, 0},
    {12, 1, 0},
    {9, 1, 0},
    {7, 1, 0},
    {5, 5, 0},
    {4, 5, 0},
    {3, 7, 9},
    {3, 1, 8},
}};

// Lead and tail are tied to the separator's length and to the 5 in problemColumn. The bar starts
// just right of a slash but directly over a bracket, and ends over the dividend's last place; a
// changed separator needs both numbers worked out again.
constexpr std::array<DivisionStyle, 6> divisionStyles{{
    {" / ", 2, 2},
    {" /", 2, 1},
    {"/", 3, 1},
    {" ) ", 3, 3},
    {" )", 3, 2},
    {")", 4, 2},
}};

// The point is there even without decimals: (2, 0) gives "##.", so a number takes one place more
// than its digits.
std::string pattern(int whole, int decimals) {
    return hashes(whole) + "." + hashes(decimals);
}

struct Operand {
    double value;
    int decimals;
};

// The numbers a stacked problem prints, with their own decimal places.
std::vector<Operand> printedOperands(const Problem& problem, const WorksheetFormat& format,
                                     bool hasMiddle) {
    std::vector<Operand> operands{{problem.top, format.topDecimals}};
    if (hasMiddle) operands.push_back({problem.middle, format.middleDecimals});
    operands.push_back({problem.bottom, format.bottomDecimals});
    return operands;
}

// The top or middle line: every such number has maxWhole places before the
// point, and the blanks that make up for fewer decimals stand after it
// (aligned) or before it (right-justified).
std::vector<Piece> upperLine(double value, int decimals, const StackedFrame& frame, bool right) {
    // Either order gives maxWhole + 1 + maxDecimals characters, so top and middle lines stay
    // equally wide.
    Piece fill{PieceKind::Blank, blanks(frame.maxDecimals - decimals)};
    Piece number{PieceKind::Number, formatNumber(pattern(frame.maxWhole, decimals), value)};
    if (right) return {fill, number};
    return {number, fill};
}

}  // namespace

int columnWidth(int across) {
    // A count below 1 is taken as 1, which avoids dividing by zero. Five across give 14 and leave
    // 2 columns over.
    return 72 / std::max(across, 1);
}

RowSpacing rowSpacing(int down) {
    // Seven stacked rows without a middle number: 7 x (3 lines + 5 blank) + 5 tail + 5 header
    // lines = 66.
    return spacingByRows[static_cast<std::size_t>(std::clamp(down, 3, 10) - 3)];
}

StackedFrame stackedFrame(const WorksheetFormat& format) {
    bool hasMiddle = hasMiddleNumber(format);
    int maxWhole = std::max(format.topDigits, format.bottomDigits);
    int maxDecimals = std::max(format.topDecimals, format.bottomDecimals);
    if (hasMiddle) {
        maxWhole = std::max<int>(maxWhole, format.middleDigits);
        maxDecimals = std::max<int>(maxDecimals, format.middleDecimals);
    }
    return {hasMiddle, maxWhole, maxDecimals};
}

bool isRightJustified(NumberPosition position, Operation operation, Sign sign) {
    if (position == NumberPosition::RightJustified) return true;
    // Only the default depends on the operation: products are right-justified, also those within a
    // variety, and everything else is aligned.
    if (position != NumberPosition::Default) return false;
    return operation == Operation::Multiplication ||
           (operation == Operation::Variety && sign == Sign::Times);
}

StackedPieces stackedPieces(const Problem& problem, const WorksheetFormat& format,
                            const StackedFrame& frame, bool right, LineType lineType) {
    StackedPieces texts;
    texts.top = upperLine(problem.top, format.topDecimals, frame, right);
    if (frame.hasMiddle)
        texts.middle = upperLine(problem.middle, format.middleDecimals, frame, right);

    int problemWhole = 0;
    int problemWidth = 0;
    int ruleWidth = 0;
    for (const Operand& operand : printedOperands(problem, format, frame.hasMiddle)) {
        int whole = printedWholeDigits(operand.value);
        problemWhole = std::max(problemWhole, whole);
        problemWidth = std::max(problemWidth, whole + operand.decimals);
        // Aligned numbers are filled up to the frame's decimals, right-justified ones end in their
        // own, so the width to underline differs.
        ruleWidth = std::max(ruleWidth, whole + 1 + (right ? operand.decimals : frame.maxDecimals));
    }

    // The sign stands one blank left of the widest number of the problem.
    int bottomWhole = printedWholeDigits(problem.bottom);
    std::string bottom = formatNumber(pattern(bottomWhole, format.bottomDecimals), problem.bottom);
    // For 45.25 - 7.5 aligned, the gap is 2 - 1 + 1 = 2; right-justified it is 4 - 1 - 1 + 1 = 3.
    // The aligned line gets one closing blank below, so both are 7 wide with the sign in front.
    int gap = right ? problemWidth - format.bottomDecimals - bottomWhole + 1
                    : problemWhole - bottomWhole + 1;
    texts.bottom = {{PieceKind::Sign, std::string(signText(problem.sign))},
                    {PieceKind::Blank, blanks(gap)},
                    {PieceKind::Number, bottom}};
    if (!right)
        texts.bottom.push_back(
            {PieceKind::Blank, blanks(frame.maxDecimals - format.bottomDecimals)});

    // The extra character carries the rule one column left of the widest number; in the example
    // above it is 6 long.
    texts.rule = {{PieceKind::Rule, std::string(static_cast<std::size_t>(ruleWidth + 1),
                                                static_cast<char>(lineType))}};
    return texts;
}

DivisionStyle divisionStyle(int layout) {
    if (layout < 1 || layout > static_cast<int>(divisionStyles.size()))
        layout = DefaultDivisionLayout;
    return divisionStyles[static_cast<std::size_t>(layout - 1)];
}

DivisionPieces divisionPieces(const Problem& problem, const WorksheetFormat& format, int layout,
                              int column, int width) {
    DivisionStyle style = divisionStyle(layout);
    int divisorWhole = printedWholeDigits(problem.top);
    int dividendWhole = printedWholeDigits(problem.bottom);
    int fieldEnd = width * column + LeftMargin;

    DivisionPieces pieces;
    // For 12 into 144 without decimals, layout 5, column 1, width 18: the field ends at 22, the
    // bar covers 16 to 20 and the problem starts at 12. Its bracket falls on 16 and the dividend
    // on 17 to 20.
    pieces.barColumn = fieldEnd - format.bottomDecimals - dividendWhole - style.lead;
    pieces.bar = {PieceKind::Bar,
                  std::string(static_cast<std::size_t>(
                                  std::max(format.bottomDecimals + dividendWhole + style.tail, 0)),
                              static_cast<char>(OverlineCharacter))};
    pieces.problemColumn =
        fieldEnd - (format.topDecimals + format.bottomDecimals + divisorWhole + dividendWhole + 5);
    pieces.problem = {
        {PieceKind::Number, formatNumber(pattern(divisorWhole, format.topDecimals), problem.top)},
        {PieceKind::Bracket, std::string(style.separator)},
        {PieceKind::Number,
         formatNumber(pattern(dividendWhole, format.bottomDecimals), problem.bottom)}};
    return pieces;
}

std::string answerPattern(const WorksheetFormat& format, int width) {
    // Division takes three places beyond the dividend's digits whatever the field width.
    // Otherwise, with 2 decimals, width 12 gives 9 places and fills the field exactly, while width
    // 18 would give 15 and is held to 12.
    int whole = format.operation == Operation::Division
                    ? format.bottomDigits + 3
                    : std::min(width - format.answerDecimals - 1, 12);
    return pattern(whole, format.answerDecimals);
}
