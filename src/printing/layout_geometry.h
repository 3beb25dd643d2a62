#pragma once
// The arithmetic of a printed page: field widths, blank lines by the number of
// rows, and the texts of one stacked or division problem and of one answer.
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_settings.h"
#include "printing/problem_set.h"
#include "shell/base/blanks.h"
#include "shell/base/page_model.h"
#include "worksheet/worksheet_format.h"

// Blanks in front of the first field of every line of stacked problems.
constexpr int LeftMargin = 4;
constexpr int WorksheetPageLines = 66;
constexpr int WorksheetHeaderLines = 5;
constexpr int AnswerHeaderLines = 4;
constexpr unsigned char OverlineCharacter = '_';

// 72 / across, rounded down.
int columnWidth(int across);

struct RowSpacing {
    int rowGap;      // blank lines after each row of problems
    int pageTail;    // blank lines after the last row of a worksheet page
    int answerTail;  // blank lines after the last row of an answer page
};
// For 3 to 10 rows down; other counts take the nearest of these.
RowSpacing rowSpacing(int down);

// Fixed for a stacked run.
struct StackedFrame {
    bool hasMiddle;  // Addition with a middle number
    int maxWhole;
    int maxDecimals;
};
StackedFrame stackedFrame(const WorksheetFormat& format);

// A mixture has been resolved to aligned or right-justified already.
bool isRightJustified(NumberPosition position, Operation operation, Sign sign);

// The lines of one stacked problem, each to be right-aligned in its field;
// `middle` is empty without a middle line.
struct StackedPieces {
    std::vector<Piece> top;
    std::vector<Piece> middle;
    std::vector<Piece> bottom;  // sign, gap and bottom number
    std::vector<Piece> rule;
};
StackedPieces stackedPieces(const Problem& problem, const WorksheetFormat& format,
                            const StackedFrame& frame, bool rightJustified, LineType lineType);

struct DivisionStyle {
    std::string_view separator;
    int lead;
    int tail;
};
// Layouts 1 to 6; any other value prints as the default layout 5.
DivisionStyle divisionStyle(int layout);

// One division problem in column `column` (from 1): where its bar over the
// dividend and its problem start (print columns from 1) and what they hold.
struct DivisionPieces {
    int barColumn;
    Piece bar;
    int problemColumn;
    std::vector<Piece> problem;  // divisor, bracket, dividend
};
DivisionPieces divisionPieces(const Problem& problem, const WorksheetFormat& format, int layout,
                              int column, int width);

// The answer template: for Division wide enough for the dividend's digits,
// otherwise the field width with at most 12 positions before the point.
std::string answerPattern(const WorksheetFormat& format, int width);
