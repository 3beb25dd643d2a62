/*
 * Works out type sizes, problem columns and line breaks for a typeset sheet. Problem widths are
 * counted in characters and become points only when multiplied by charWidth. acrossOnSheet tries
 * column counts through columnsOf, while columnLefts and partsOf turn a chosen count into
 * positions and lines of problems. columnsOf and partsOf must be given the same count, because a
 * part's problems are looked up by column index.
 */
#include "render/sheet_geometry.h"

#include <algorithm>
#include <numeric>

#include "render/sheet_text.h"
#include "render/utf8_text.h"

namespace {

// The full text page: its line pitch over its type size.
constexpr double FullPageLineSpacing = 1.15;

}  // namespace

SheetArea areaOf(const PaperSize& paper) {
    using typesetting::Margin;
    return {Margin, Margin, paper.width - 2 * Margin, paper.height - 2 * Margin};
}

double Typeface::baselineDrop() const {
    // Half of the room left in the line goes above the text. At size 10 with ascent 0.8 and
    // descent 0.2, that is (12 - 10) / 2 + 8 = 9 points.
    return (lineHeight() - (metrics.ascent + metrics.descent) * size) / 2 + metrics.ascent * size;
}

int Typeface::charsIn(double width) const {
    // The tiny addend saves a character otherwise lost to rounding: 79.9999999999 counts as 80. A
    // negative width gives 0.
    return std::max(0, static_cast<int>(width / charWidth() + 1e-9));
}

double fullPageTypeSize(const PaperSize& paper, const FontMetrics& metrics) {
    SheetArea area = areaOf(paper);
    double byWidth = area.width / SheetColumns / metrics.advance;
    double byHeight = area.height / SheetLines / FullPageLineSpacing;
    // The tighter limit wins. On 612 by 792 points with an advance of 0.6, the width allows 11.25
    // and the height about 9.49, so the result is 9.49.
    return std::min(byWidth, byHeight);
}

double leastTypeSize(const TypesetRequest& request) {
    return std::max(fullPageTypeSize(request.paper, request.metrics), request.minimumTypeSize);
}

int mostProblemsInABand(const std::vector<Band>& bands) {
    std::size_t most = 0;
    for (const Band& band : bands) most = std::max(most, band.blocks.size());
    return static_cast<int>(most);
}

Columns columnsOf(const std::vector<Band>& bands, int across) {
    Columns columns{std::max(across, 1), {}};
    columns.widths.assign(static_cast<std::size_t>(columns.across), 0);
    for (const Band& band : bands)
        for (std::size_t i = 0; i < band.blocks.size(); ++i) {
            // Widths 5, 7 and 6 in two columns give 6 and 7, the third problem falling into the
            // first column again.
            int& width = columns.widths[i % columns.widths.size()];
            width = std::max(width, band.blocks[i].width);
        }
    return columns;
}

namespace {

double columnsWidth(const Columns& columns, const Typeface& face, int gap) {
    int characters = std::accumulate(columns.widths.begin(), columns.widths.end(), 0);
    return (characters + (columns.across - 1) * gap) * face.charWidth();
}

}  // namespace

int mostAcross(const std::vector<Band>& bands, const Typeface& face, double width, int gap) {
    // Every count is tried from the largest down, because fewer columns can be wider: widths 9 1 9
    // 1 9 1 need 20 characters in four columns but 27 in three, gaps aside.
    for (int across = std::max(mostProblemsInABand(bands), 1); across >= 1; --across)
        if (columnsWidth(columnsOf(bands, across), face, gap) <= width + 1e-9) return across;
    return 0;
}

int acrossOnSheet(const std::vector<Band>& bands, const Typeface& face, double width) {
    int all = std::max(mostProblemsInABand(bands), 1);
    if (columnsWidth(columnsOf(bands, all), face, typesetting::LeastGap) <= width + 1e-9)
        return all;
    // Shared out evenly: 8 problems in parts of 5 go as 4 and 4.
    int most = std::max(mostAcross(bands, face, width, typesetting::ProblemGap), 1);
    // Both divisions round up, and most is at least 1 here, so neither divides by zero.
    int parts = (all + most - 1) / most;
    return (all + parts - 1) / parts;
}

std::vector<double> columnLefts(const Columns& columns, const Typeface& face,
                                const SheetArea& area) {
    double used = 0;
    for (int width : columns.widths) used += width * face.charWidth();
    // A single column has no gap to share. Widths of 100, 120 and 80 points in an area of 540
    // leave gaps of 120, so the columns begin 0, 220 and 460 points from the left edge.
    double gap = columns.across > 1 ? (area.width - used) / (columns.across - 1) : 0;
    std::vector<double> lefts;
    double x = area.left;
    for (int width : columns.widths) {
        lefts.push_back(x);
        x += width * face.charWidth() + gap;
    }
    return lefts;
}

std::vector<BandPart> partsOf(const std::vector<Band>& bands, int across) {
    std::vector<BandPart> parts;
    across = std::max(across, 1);
    for (const Band& band : bands) {
        int count = static_cast<int>(band.blocks.size());
        // A row without problems still takes its lines.
        int first = 0;
        do {
            // The part points into `bands`, which must outlive it unchanged. Eight problems three
            // across give counts of 3, 3 and 2.
            parts.push_back({&band, first, std::min(across, count - first)});
            first += across;
        } while (first < count);
    }
    return parts;
}

std::u32string sheetNote(std::size_t sheet, std::size_t sheets) {
    auto number = [](std::size_t n) { return codePointsOf(std::to_string(n)); };
    return U"  (sheet\u00a0" + number(sheet + 1) + U"\u00a0of\u00a0" + number(sheets) + U")";
}

std::vector<std::u32string> wrapped(const std::u32string& text, int columns) {
    std::vector<std::u32string> lines;
    const auto width = static_cast<std::size_t>(std::max(columns, 1));
    std::size_t at = text.find_first_not_of(U' ');
    while (at != std::u32string::npos) {
        std::size_t end = std::min(at + width, text.size());
        // Broken at the last blank that leaves something on the line.
        if (end < text.size() && text[end] != U' ') {
            // For "ab cde" in 4 columns the cut would fall before "d", so it moves back to the
            // blank and gives "ab" and "cde". A word longer than the line has no such blank and is
            // cut at the full width.
            std::size_t blank = text.rfind(U' ', end);
            if (blank != std::u32string::npos && blank > at) end = blank;
        }
        std::u32string line = text.substr(at, end - at);
        line.erase(line.find_last_not_of(U' ') + 1);
        lines.push_back(std::move(line));
        at = text.find_first_not_of(U' ', end);
    }
    return lines;
}
