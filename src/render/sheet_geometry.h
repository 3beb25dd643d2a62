#pragma once
// The measures a typeset sheet is built from: the area inside the margins,
// the face at a type size, the columns the problems of a page stand in, and
// the rules that keep a page a worksheet (the gaps between problems, the
// room to work below a row, the largest type chosen unasked).
#include <algorithm>
#include <string>
#include <vector>

#include "render/font_metrics.h"
#include "render/paper_size.h"
#include "render/problem_blocks.h"

namespace typesetting {
constexpr double Margin = 36;          // half an inch on every side
constexpr double LineSpacing = 1.2;    // line pitch over type size
constexpr double LargestChosen = 28;   // points: larger reads as a poster
constexpr int ProblemGap = 3;          // characters between problems, as chosen
constexpr int LeastGap = 1;            // characters between problems, at the least
constexpr double WorkLines = 1;        // below a row of problems, at least
constexpr double AnswerRowGap = 0.25;  // lines between rows of answers
constexpr double AnswerPageGap = 1.5;  // lines between answer pages on a sheet
}  // namespace typesetting

struct SheetArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
SheetArea areaOf(const PaperSize& paper);

struct Typeface {
    FontMetrics metrics;
    double size = 10;
    double charWidth() const { return metrics.advance * size; }
    double lineHeight() const { return typesetting::LineSpacing * size; }
    // From the top of a line to its baseline, the text centred in the line.
    double baselineDrop() const;
    // Whole characters on a line of `width` points.
    int charsIn(double width) const;
};

// The size a full text page of 80 columns and 66 lines is scaled to on this
// paper: what the spooler route printed before pages were typeset.
double fullPageTypeSize(const PaperSize& paper, const FontMetrics& metrics);

// What a job is typeset for.
struct TypesetRequest {
    PaperSize paper;
    FontMetrics metrics;
    double minimumTypeSize = 0;  // asked for; 0 for none
};
// No page is set smaller: the full text page's size, or the size asked for.
double leastTypeSize(const TypesetRequest& request);

// The problems of every band in columns: problem i of a band stands in
// column i % across (a band with more problems goes on in further parts),
// and each column is as wide as its widest problem.
struct Columns {
    int across = 1;
    std::vector<int> widths;  // characters
};
Columns columnsOf(const std::vector<Band>& bands, int across);
int mostProblemsInABand(const std::vector<Band>& bands);
// The most problems side by side that fit the width at this size with gaps
// of `gap` characters; 0 when not even one does.
int mostAcross(const std::vector<Band>& bands, const Typeface& face, double width, int gap);
// The problems side by side on a sheet at this size: all of a band's when
// they fit with the least gaps, else the band in as few even parts as fit
// with the chosen gaps (at least one problem to a part).
int acrossOnSheet(const std::vector<Band>& bands, const Typeface& face, double width);
// Where each column begins: the first at the left edge, the last ending at
// the right, the room between them shared out equally.
std::vector<double> columnLefts(const Columns& columns, const Typeface& face,
                                const SheetArea& area);

// A band's problems from `first`, `count` of them: what one line of
// problems on a sheet holds.
struct BandPart {
    const Band* band = nullptr;
    int first = 0;
    int count = 0;
};
std::vector<BandPart> partsOf(const std::vector<Band>& bands, int across);

// "  (sheet 2 of 3)" for sheet index 1 of 3, held on one line by no-break
// spaces: what a page set on several sheets adds to its code or title.
std::u32string sheetNote(std::size_t sheet, std::size_t sheets);

// `text` in lines of at most `columns` characters, broken at blanks where it
// can be; no lines for a text of blanks.
std::vector<std::u32string> wrapped(const std::u32string& text, int columns);

// The largest size in [low, high] for which `fits` holds, to a hundredth
// of a point; `low` when it holds nowhere. `fits` must hold for every size
// below one it holds for.
template <class Fits>
double largestSize(double low, double high, Fits fits) {
    if (high <= low || fits(high)) return std::max(low, high);
    while (high - low > 0.01) {
        double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}
