#include "render/pdf_pages.h"

#include <algorithm>

#include "render/cell_shapes.h"
#include "render/sheet_geometry.h"

namespace {

// Stroke widths are in points and do not scale with the font size.
constexpr double BoxLineWidth = 0.6;
constexpr double RuleWidth = 0.8;

using Grid = SheetGrid;

// The 80 cells and 66 lines of a sheet scaled into the paper inside the
// margins, centred across.
Grid fitGrid(const FontMetrics& metrics, const PaperSize& paper) {
    Grid grid;
    const SheetArea area = areaOf(paper);
    grid.pitch = area.height / SheetLines;
    grid.size = fullPageTypeSize(paper, metrics);
    grid.cellWidth = grid.size * metrics.advance;
    grid.left = (paper.width - SheetColumns * grid.cellWidth) / 2;
    grid.top = area.top;
    grid.baseline = (grid.pitch - (metrics.ascent + metrics.descent) * grid.size) / 2 +
                    metrics.ascent * grid.size;
    return grid;
}

void strokeLine(PdfCanvas& canvas, double x1, double y1, double x2, double y2, double width) {
    canvas.stroke({{x1, y1}, {x2, y2}, std::nullopt, width});
}

// How far from the cell's centre a stroke of an arm begins (negative: before
// the centre), given the strokes of the arms across it, so that double lines
// meet at corners and junctions as the box characters show them.
double strokeStart(int offsetSign, int before, int after, double gap) {
    // Only a double line has width to allow for; a single one runs through the centre.
    auto half = [gap](int strokes) { return strokes == 2 ? gap : 0.0; };
    if (before == 0 && after == 0) return 0;
    // Lines on both sides: the arm stops short of them, which leaves the middle of U'╬' open.
    if (before != 0 && after != 0) return std::max(half(before), half(after));
    // A line on one side only. For the right arm of U'╔' that line goes down, so side is 1: the
    // lower stroke starts at +gap, on the inner vertical, and the upper one at -gap, on the outer.
    // A single arm has offsetSign 0 and starts at -reach, so that it touches both verticals.
    const int side = before != 0 ? -1 : 1;
    const double reach = half(before + after);
    return offsetSign == side ? reach : -reach;
}

// The strokes of one arm: one on the centre line, or two beside it.
void drawArm(PdfCanvas& canvas, int strokes, bool horizontal, int direction, int before, int after,
             double cx, double cy, double edge, double gap) {
    for (int i = 0; i < strokes; ++i) {
        const int offsetSign = strokes == 1 ? 0 : (i == 0 ? -1 : 1);
        const double start = direction * strokeStart(offsetSign, before, after, gap);
        const double offset = offsetSign * gap;
        if (horizontal)
            strokeLine(canvas, cx + start, cy + offset, edge, cy + offset, BoxLineWidth);
        else
            strokeLine(canvas, cx + offset, cy + start, cx + offset, edge, BoxLineWidth);
    }
}

void drawArms(PdfCanvas& canvas, const BoxArms& arms, double x, double y, const Grid& grid) {
    const double w = grid.cellWidth, h = grid.pitch;
    const double cx = x + w / 2, cy = y + h / 2, gap = w * 0.16;
    drawArm(canvas, arms.left, true, -1, arms.up, arms.down, cx, cy, x, gap);
    drawArm(canvas, arms.right, true, 1, arms.up, arms.down, cx, cy, x + w, gap);
    drawArm(canvas, arms.up, false, -1, arms.left, arms.right, cx, cy, y, gap);
    drawArm(canvas, arms.down, false, 1, arms.left, arms.right, cx, cy, y + h, gap);
}

void drawShape(PdfCanvas& canvas, const CellShape& shape, double x, double y, const Grid& grid) {
    const double w = grid.cellWidth;
    const double h = grid.pitch;
    if (shape.arms) drawArms(canvas, *shape.arms, x, y, grid);
    if (shape.fill) {
        const CellFill& f = *shape.fill;
        canvas.fill(x + f.x * w, y + f.y * h, f.width * w, f.height * h, f.grey);
    }
    if (shape.rule == CellRule::Overline)
        strokeLine(canvas, x, y + RuleWidth, x + w, y + RuleWidth, RuleWidth);
    if (shape.rule == CellRule::Underline)
        strokeLine(canvas, x, y + h * 0.95, x + w, y + h * 0.95, RuleWidth);
}

// Letters go out in runs between drawn cells, each at its own column.
void drawLine(PdfCanvas& canvas, const SheetLine& line, double rowTop, const Grid& grid) {
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > runStart)
            canvas.text(std::u32string_view(line).substr(runStart, end - runStart),
                        grid.left + static_cast<double>(runStart) * grid.cellWidth,
                        rowTop + grid.baseline, grid.size);
    };
    for (std::size_t col = 0; col < line.size(); ++col) {
        char32_t c = line[col];
        // Only the underscore among the ASCII characters is drawn.
        if (c < 0x80 && c != U'_') continue;
        std::optional<CellShape> shape = cellShape(c);
        if (!shape) continue;
        flush(col);
        runStart = col + 1;
        drawShape(canvas, *shape, grid.left + static_cast<double>(col) * grid.cellWidth, rowTop,
                  grid);
    }
    flush(line.size());
}

}  // namespace

TextPdf::TextPdf(int fd, const PaperSize& paper, const std::string& title)
    : canvas_(fd, paper, title), grid_(fitGrid(canvas_.metrics(), paper)) {}

void TextPdf::add(const Sheet& sheet) {
    if (!canvas_.hasFont()) return;
    for (std::size_t row = 0; row < sheet.size(); ++row)
        drawLine(canvas_, sheet[row], grid_.top + static_cast<double>(row) * grid_.pitch, grid_);
    canvas_.endSheet();
}

PdfOutcome writePdf(const std::vector<Sheet>& sheets, const PaperSize& paper,
                    const std::string& title, int fd) {
    TextPdf pdf(fd, paper, title);
    for (const Sheet& sheet : sheets) pdf.add(sheet);
    return pdf.finish();
}
