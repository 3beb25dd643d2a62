/*
 * Draws sheets of text as PDF pages with cairo and Pango and streams the bytes to a file
 * descriptor. writePdf first checks that the font is monospaced, then has fitGrid derive one grid
 * for all sheets from the paper and the widest need. drawLine walks each row, sending letters to
 * drawText and box, block and rule characters to drawShape, both placed by that grid. Write errors
 * are kept in FdWriter and looked at only after the surface is finished.
 */
#include "render/pdf_pages.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "render/cell_shapes.h"
#include "shell/base/cp437.h"
#include "shell/platform/atomic_output.h"

namespace {

constexpr double Margin = 36;  // half an inch
// Line pitch over font size: a little air between the lines.
constexpr double LineSpacing = 1.15;
// Stroke widths are in points and do not scale with the font size.
constexpr double BoxLineWidth = 0.6;
constexpr double RuleWidth = 0.8;

// The free function is part of the type, so each unique_ptr alias below releases its object the
// way its library asks.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using FontDescription = std::unique_ptr<PangoFontDescription,
                                        Deleter<PangoFontDescription, pango_font_description_free>>;

// g_object_unref takes an untyped pointer, while Deleter needs a function of the exact type.
void unrefObject(PangoLayout* layout) {
    g_object_unref(layout);
}
using Layout = std::unique_ptr<PangoLayout, Deleter<PangoLayout, unrefObject>>;

// The descriptor is borrowed: nothing here closes it. error holds an errno value, 0 while all
// writes succeed.
struct FdWriter {
    int fd;
    int error = 0;
};

// Cairo can carry only its own status back, so the errno stays in the writer for writePdf to
// report.
cairo_status_t writeToFd(void* closure, const unsigned char* data, unsigned int length) {
    auto* writer = static_cast<FdWriter*>(closure);
    writer->error = writeFully(writer->fd, {reinterpret_cast<const char*>(data), length});
    return writer->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Where the cells of a page stand, in points.
struct Grid {
    double left = 0;
    double top = 0;
    double cellWidth = 0;
    double pitch = 0;
    double textTop = 0;  // from the top of a cell to the top of its text layout
};

// Pango may quietly substitute another face for a missing one; a page set in
// a proportional face would lose its columns.
bool fontIsMonospaced(PangoContext* context, const PangoFontDescription* wanted) {
    PangoFont* font = pango_context_load_font(context, wanted);
    if (!font) return false;
    PangoFontDescription* got = pango_font_describe(font);
    // Copied, because the description that owns the string is freed on the next line.
    std::string family = pango_font_description_get_family(got);
    pango_font_description_free(got);
    g_object_unref(font);
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_context_list_families(context, &families, &count);
    // Stays false when the loaded family is not in the list, so an unknown face is refused.
    bool monospaced = false;
    for (int i = 0; i < count; ++i)
        if (g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family.c_str()) == 0)
            monospaced = pango_font_family_is_monospace(families[i]);
    // Only the array is ours to free; the families in it belong to Pango.
    g_free(families);
    return monospaced;
}

// The font size at which `columns` cells and 66 lines fill the paper inside
// the margins, whichever is tighter, and the grid that follows from it.
Grid fitGrid(PangoLayout* layout, PangoFontDescription* font, const PaperSize& paper, int columns) {
    // Ten zeros at size 10 give the advance per point of font size: if they measure 60 points, it
    // is 60 / 10 / 10 = 0.6.
    constexpr double probeSize = 10;
    pango_font_description_set_absolute_size(font, probeSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    const std::string probe(10, '0');
    pango_layout_set_text(layout, probe.c_str(), -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double advancePerPoint = logical.width / 10.0 / PANGO_SCALE / probeSize;

    Grid grid;
    // On paper of 612 by 792 points with 66 lines, the pitch is 720 / 66 = 10.9. With 80 columns
    // and an advance of 0.6, the width would allow size 11.25 but the pitch only 10.9 / 1.15 =
    // 9.5, so the height decides. columns must not be 0, as the next line divides by it.
    grid.pitch = (paper.height - 2 * Margin) / SheetLines;
    const double byWidth = (paper.width - 2 * Margin) / columns / advancePerPoint;
    const double size = std::min(byWidth, grid.pitch / LineSpacing);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // Measured again at the final size, for the height that textTop needs.
    pango_layout_get_extents(layout, nullptr, &logical);
    grid.cellWidth = size * advancePerPoint;
    // Centres the columns, so the side margins grow when the height limits the size.
    grid.left = (paper.width - columns * grid.cellWidth) / 2;
    grid.top = Margin;
    // Centres the text in its row; the value is negative when the layout is taller than the pitch.
    grid.textTop = (grid.pitch - static_cast<double>(logical.height) / PANGO_SCALE) / 2;
    return grid;
}

void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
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
void drawArm(cairo_t* cr, int strokes, bool horizontal, int direction, int before, int after,
             double cx, double cy, double edge, double gap) {
    for (int i = 0; i < strokes; ++i) {
        const int offsetSign = strokes == 1 ? 0 : (i == 0 ? -1 : 1);
        // strokeStart measures along the arm, away from the centre; direction turns that into page
        // coordinates, where left and up are negative.
        const double start = direction * strokeStart(offsetSign, before, after, gap);
        const double offset = offsetSign * gap;
        if (horizontal)
            strokeLine(cr, cx + start, cy + offset, edge, cy + offset, BoxLineWidth);
        else
            strokeLine(cr, cx + offset, cy + start, cx + offset, edge, BoxLineWidth);
    }
}

void drawArms(cairo_t* cr, const BoxArms& arms, double x, double y, const Grid& grid) {
    const double w = grid.cellWidth, h = grid.pitch;
    // The gap comes from the cell's width for both directions, so double lines are equally far
    // apart across and down.
    const double cx = x + w / 2, cy = y + h / 2, gap = w * 0.16;
    // The arms across are passed as above then below, or left then right, matching offsetSign -1
    // and 1 in strokeStart.
    drawArm(cr, arms.left, true, -1, arms.up, arms.down, cx, cy, x, gap);
    drawArm(cr, arms.right, true, 1, arms.up, arms.down, cx, cy, x + w, gap);
    drawArm(cr, arms.up, false, -1, arms.left, arms.right, cx, cy, y, gap);
    drawArm(cr, arms.down, false, 1, arms.left, arms.right, cx, cy, y + h, gap);
}

void drawShape(cairo_t* cr, const CellShape& shape, double x, double y, const Grid& grid) {
    const double w = grid.cellWidth;
    const double h = grid.pitch;
    if (shape.arms) drawArms(cr, *shape.arms, x, y, grid);
    if (shape.fill) {
        const CellFill& f = *shape.fill;
        // CellFill counts grey from white to black and cairo the other way: 0.75 becomes 0.25.
        cairo_set_source_rgb(cr, 1 - f.grey, 1 - f.grey, 1 - f.grey);
        cairo_rectangle(cr, x + f.x * w, y + f.y * h, f.width * w, f.height * h);
        cairo_fill(cr);
        // Back to black, since the text and strokes that follow use whatever colour is set.
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
    // An optional without a value equals neither rule, so letting shapes without one through is
    // harmless. The line sits one RuleWidth down, inside the cell.
    if (shape.rule == CellRule::Overline)
        strokeLine(cr, x, y + RuleWidth, x + w, y + RuleWidth, RuleWidth);
    if (shape.rule == CellRule::Underline)
        strokeLine(cr, x, y + h * 0.95, x + w, y + h * 0.95, RuleWidth);
}

void drawText(cairo_t* cr, PangoLayout* layout, const std::u32string& run, double x, double y) {
    std::string utf8;
    for (char32_t c : run) appendUtf8(utf8, c);
    // Pango wants the length in bytes, not in characters.
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    // The current point becomes the top left corner of the layout, not its baseline.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

// Letters go out in runs between blanks and drawn cells, each run placed at
// its own column so that a glyph from a fallback face cannot shift the rest.
void drawLine(cairo_t* cr, PangoLayout* layout, const SheetLine& line, double rowTop,
              const Grid& grid) {
    std::u32string run;
    std::size_t runStart = 0;
    // Safe to call with no letters waiting; it then draws nothing.
    auto flush = [&] {
        if (!run.empty())
            drawText(cr, layout, run, grid.left + static_cast<double>(runStart) * grid.cellWidth,
                     rowTop + grid.textTop);
        run.clear();
    };
    for (std::size_t col = 0; col < line.size(); ++col) {
        char32_t c = line[col];
        std::optional<CellShape> shape = cellShape(c);
        // In "12 34" the blank at column 2 sends out "12" from column 0, and "34" starts a new run
        // at column 3.
        if (c == U' ' || c == 0xa0 || shape) {
            flush();
            if (shape)
                drawShape(cr, *shape, grid.left + static_cast<double>(col) * grid.cellWidth, rowTop,
                          grid);
            continue;
        }
        if (run.empty()) runStart = col;
        run += c;
    }
    // A run that reaches the end of the line has no blank after it to send it out.
    flush();
}

}  // namespace

PdfOutcome writePdf(const std::vector<Sheet>& sheets, const PaperSize& paper,
                    const std::string& title, int fd) {
    // Declared before the surface, which keeps a pointer to it and may write through it until
    // destroyed.
    FdWriter writer{fd};
    Surface surface(
        cairo_pdf_surface_create_for_stream(writeToFd, &writer, paper.width, paper.height));
    if (!title.empty())
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "sumwell3-pdf");
    Context cr(cairo_create(surface.get()));
    Layout layout(pango_cairo_create_layout(cr.get()));
    PangoContext* context = pango_layout_get_context(layout.get());
    // Unhinted metrics keep every advance exactly one cell wide.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // The layout was made before the font options changed and has to be told to drop what it
    // worked out from the old ones.
    pango_layout_context_changed(layout.get());

    FontDescription font(pango_font_description_from_string(pageFontFamily));
    if (!fontIsMonospaced(context, font.get())) return {PdfFailure::NoFont, 0};
    Grid grid = fitGrid(layout.get(), font.get(), paper, columnsNeeded(sheets));

    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    // Square caps lengthen each stroke by half its width at both ends, which closes corners and
    // overlaps the strokes of neighbouring cells.
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_SQUARE);
    for (const Sheet& sheet : sheets) {
        for (std::size_t row = 0; row < sheet.size(); ++row)
            drawLine(cr.get(), layout.get(), sheet[row],
                     grid.top + static_cast<double>(row) * grid.pitch, grid);
        cairo_show_page(cr.get());
    }
    // Without sheets the PDF still gets one blank page.
    if (sheets.empty()) cairo_show_page(cr.get());
    // The layout and context are let go first, then finishing the surface sends the remaining
    // bytes through writeToFd. Only then is the status final, and it must be read before the
    // surface is released.
    layout.reset();
    cr.reset();
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    surface.reset();
    // Cairo can also fail without a failed write; EIO then stands in for the missing errno.
    if (status != CAIRO_STATUS_SUCCESS)
        return {PdfFailure::Write, writer.error ? writer.error : EIO};
    return {};
}
