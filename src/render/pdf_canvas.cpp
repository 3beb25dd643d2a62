/*
 * Draws sheets on a cairo PDF surface whose output passes through a memory buffer to a file
 * descriptor. Setting up picks the font and measures it once, at a probe size, and drawing scales
 * those figures to the size wanted. Glyphs queue by type size and strokes gather in a path, while
 * grey areas and characters from other faces are painted at once; ending a sheet strokes the path,
 * sets the queued glyphs and shows the page. finish() comes last, since it releases the cairo
 * objects and sends out what is still buffered.
 */
#include "render/pdf_canvas.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shell/base/cp437.h"
#include "shell/platform/atomic_output.h"

namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using FontDescription = std::unique_ptr<PangoFontDescription,
                                        Deleter<PangoFontDescription, pango_font_description_free>>;

// Takes void* so that one function serves both the layout and the fonts, whose pointers convert to
// it.
void unrefObject(void* object) {
    g_object_unref(object);
}
using Layout = std::unique_ptr<PangoLayout, Deleter<void, unrefObject>>;
using Font = std::unique_ptr<PangoFont, Deleter<void, unrefObject>>;

// Cairo hands the PDF over in small pieces; they go out in large writes.
struct FdWriter {
    static constexpr std::size_t Chunk = 1 << 16;
    int fd = -1;
    int error = 0;
    std::string buffer;

    // The first error sticks: later calls write nothing and go on answering false. The buffer is
    // emptied even then, so it does not grow after a failure.
    bool flush() {
        if (error == 0 && !buffer.empty()) error = writeFully(fd, buffer);
        buffer.clear();
        return error == 0;
    }
};

// Bytes below a full chunk stay in the buffer until finish() flushes them. With 65,000 bytes held,
// a piece of 600 makes 65,600, past the 65,536 of a chunk, and all of it goes out together. A
// failure answered here puts the surface in an error state, which finish() reads.
cairo_status_t writeToFd(void* closure, const unsigned char* data, unsigned int length) {
    auto* writer = static_cast<FdWriter*>(closure);
    writer->buffer.append(reinterpret_cast<const char*>(data), length);
    if (writer->buffer.size() >= FdWriter::Chunk && !writer->flush())
        return CAIRO_STATUS_WRITE_ERROR;
    return CAIRO_STATUS_SUCCESS;
}

// Pango may quietly substitute another face for a missing one; a page set in
// a proportional face would lose its columns.
bool fontIsMonospaced(PangoContext* context, const PangoFontDescription* wanted) {
    Font font(pango_context_load_font(context, wanted));
    if (!font) return false;
    PangoFontDescription* got = pango_font_describe(font.get());
    // Copied, because the name belongs to the description freed on the next line.
    std::string family = pango_font_description_get_family(got);
    pango_font_description_free(got);
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_context_list_families(context, &families, &count);
    // Stays false when the loaded face's family is not in the list, so an unknown family counts as
    // not monospaced.
    bool monospaced = false;
    for (int i = 0; i < count; ++i)
        if (g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family.c_str()) == 0)
            monospaced = pango_font_family_is_monospace(families[i]);
    // Only the array is ours to free; the families belong to pango.
    g_free(families);
    return monospaced;
}

constexpr double ProbeSize = 10;

}  // namespace

struct PdfCanvas::Parts {
    // Declared first so that it is destroyed last: destroying an unfinished surface makes cairo
    // write the end of the PDF through it.
    FdWriter writer;
    Surface surface;
    Context cr;
    Layout layout;
    FontDescription font;
    bool hasFont = false;
    FontMetrics metrics;
    std::map<double, Font> fonts;  // by size
    // Each character's glyph, looked up once: 0 when the face lacks it. The
    // characters of PC text have a table of their own, out of the hash.
    std::array<std::optional<unsigned long>, 256> latinGlyphs;
    std::unordered_map<char32_t, unsigned long> glyphs;
    std::map<double, std::vector<cairo_glyph_t>> pending;  // this sheet's, by size
    double pathWidth = 0;
    bool hasPath = false;
    // A straight stroke along an axis, held back while the next ones carry
    // it on: a rule of many cells goes out as one line.
    std::optional<Stroke> held;
    bool sheetOpen = false;
    int sheets = 0;

    void setUp(const PaperSize& paper, const std::string& title);
    void measure();
    cairo_scaled_font_t* scaledFont(double size);
    unsigned long glyphOf(char32_t c, double size);
    unsigned long lookUpGlyph(char32_t c, double size);
    void fallback(char32_t c, double x, double baseline, double size);
    void addToPath(const Stroke& stroke);
    bool extendsHeld(const Stroke& stroke);
    void flushPath();
    void flushGlyphs();
};

void PdfCanvas::Parts::setUp(const PaperSize& paper, const std::string& title) {
    surface.reset(
        cairo_pdf_surface_create_for_stream(writeToFd, &writer, paper.width, paper.height));
    if (!title.empty())
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "sumwell3-pdf");
    cr.reset(cairo_create(surface.get()));
    layout.reset(pango_cairo_create_layout(cr.get()));
    PangoContext* context = pango_layout_get_context(layout.get());
    // Unhinted metrics keep every advance exactly one cell wide.
    cairo_font_options_t* options = cairo_font_options_create();
    // Must be off before measure() runs, or the advance could be rounded to whole pixels and
    // columns would drift from the cell grid.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // The layout does not notice changes to its context by itself; without this call it could keep
    // what it worked out under the old options.
    pango_layout_context_changed(layout.get());
    font.reset(pango_font_description_from_string(pageFontFamily));
    hasFont = fontIsMonospaced(context, font.get());
    if (hasFont) measure();
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_SQUARE);
}

void PdfCanvas::Parts::measure() {
    pango_font_description_set_absolute_size(font.get(), ProbeSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    const std::string probe(10, '0');
    pango_layout_set_text(layout.get(), probe.c_str(), -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    metrics.advance = logical.width / 10.0 / PANGO_SCALE / ProbeSize;
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout.get()));
    metrics.ascent = baseline / PANGO_SCALE / ProbeSize;
    metrics.descent = (logical.height - baseline) / PANGO_SCALE / ProbeSize;
}

// The result belongs to the font kept in the map, so callers must not destroy it. The description
// is shared and its size changes from call to call, hence each user sets the size before relying
// on it.
cairo_scaled_font_t* PdfCanvas::Parts::scaledFont(double size) {
    Font& loaded = fonts[size];
    if (!loaded) {
        pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
        loaded.reset(pango_context_load_font(pango_layout_get_context(layout.get()), font.get()));
    }
    return pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(loaded.get()));
}

// A glyph's number depends on the face and not on the size, so a character looked up at 9 points
// is answered from the table at 12. The optional tells a character not yet looked up from one
// known to be missing, which is 0.
unsigned long PdfCanvas::Parts::glyphOf(char32_t c, double size) {
    if (c < latinGlyphs.size()) {
        std::optional<unsigned long>& known = latinGlyphs[c];
        if (!known) known = lookUpGlyph(c, size);
        return *known;
    }
    auto [known, added] = glyphs.try_emplace(c, 0);
    if (added) known->second = lookUpGlyph(c, size);
    return known->second;
}

// Answers 0, which sends the character to fallback(), also when the lookup fails or yields
// anything but exactly one glyph.
unsigned long PdfCanvas::Parts::lookUpGlyph(char32_t c, double size) {
    std::string utf8;
    appendUtf8(utf8, c);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(scaledFont(size), 0, 0, utf8.c_str(),
                                         static_cast<int>(utf8.size()), &found, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
        index = found[0].index;
    cairo_glyph_free(found);
    return index;
}

void PdfCanvas::Parts::fallback(char32_t c, double x, double baseline, double size) {
    std::string utf8;
    appendUtf8(utf8, c);
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
    // Pango places a layout by its top, the caller by its baseline. With the baseline at 100 and a
    // drop of 9, the layout starts at 91; the drop is measured each time because another face may
    // sit differently.
    double drop = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
    cairo_move_to(cr.get(), x, baseline - drop);
    pango_cairo_show_layout(cr.get(), layout.get());
}

void PdfCanvas::Parts::addToPath(const Stroke& stroke) {
    // Cairo strokes a whole path at one width, so a new width first strokes what has gathered. A
    // 0.8 rule after two 0.6 lines sets those two, then begins a path of its own.
    if (hasPath && pathWidth != stroke.width) {
        cairo_set_line_width(cr.get(), pathWidth);
        cairo_stroke(cr.get());
    }
    pathWidth = stroke.width;
    hasPath = true;
    cairo_move_to(cr.get(), stroke.from.x, stroke.from.y);
    if (stroke.controls)
        cairo_curve_to(cr.get(), stroke.controls->first.x, stroke.controls->first.y,
                       stroke.controls->second.x, stroke.controls->second.y, stroke.to.x,
                       stroke.to.y);
    else
        cairo_line_to(cr.get(), stroke.to.x, stroke.to.y);
}

namespace {

// In points; absorbs the rounding between cell edges that were calculated separately.
constexpr double Touching = 1e-6;

// The stroke from its left (or upper) end, when it runs along an axis.
std::optional<Stroke> alongAnAxis(Stroke stroke) {
    if (stroke.controls) return std::nullopt;
    bool across = std::abs(stroke.from.y - stroke.to.y) < Touching;
    bool down = std::abs(stroke.from.x - stroke.to.x) < Touching;
    if (!across && !down) return std::nullopt;
    // extendsHeld() relies on this order: a stroke from x 20 to x 10 becomes one from 10 to 20.
    if (stroke.from.x > stroke.to.x || stroke.from.y > stroke.to.y)
        std::swap(stroke.from, stroke.to);
    return stroke;
}

}  // namespace

// Lengthens the held stroke itself when it answers true. Held from 10 to 16, a stroke from 16 to
// 22 on the same row makes it 10 to 22; one starting at 17 leaves a gap and is refused, as is one
// starting before 10.
bool PdfCanvas::Parts::extendsHeld(const Stroke& stroke) {
    if (!held || held->width != stroke.width) return false;
    bool sameRow = std::abs(held->from.y - held->to.y) < Touching &&
                   std::abs(stroke.from.y - held->from.y) < Touching &&
                   std::abs(stroke.to.y - held->from.y) < Touching;
    bool sameColumn = std::abs(held->from.x - held->to.x) < Touching &&
                      std::abs(stroke.from.x - held->from.x) < Touching &&
                      std::abs(stroke.to.x - held->from.x) < Touching;
    if (sameRow && stroke.from.x >= held->from.x - Touching &&
        stroke.from.x <= held->to.x + Touching) {
        // A stroke lying inside the held one must not shorten it.
        held->to.x = std::max(held->to.x, stroke.to.x);
        return true;
    }
    if (sameColumn && stroke.from.y >= held->from.y - Touching &&
        stroke.from.y <= held->to.y + Touching) {
        held->to.y = std::max(held->to.y, stroke.to.y);
        return true;
    }
    return false;
}

void PdfCanvas::Parts::flushPath() {
    if (held) addToPath(*held);
    held.reset();
    if (!hasPath) return;
    cairo_set_line_width(cr.get(), pathWidth);
    cairo_stroke(cr.get());
    hasPath = false;
}

void PdfCanvas::Parts::flushGlyphs() {
    for (auto& [size, run] : pending) {
        if (run.empty()) continue;
        cairo_set_scaled_font(cr.get(), scaledFont(size));
        cairo_show_glyphs(cr.get(), run.data(), static_cast<int>(run.size()));
        // Emptied but kept in the map, so the next sheet reuses the memory.
        run.clear();
    }
}

void startFontSetUp() {
    pango_cairo_font_map_get_default();
}

PdfCanvas::PdfCanvas(int fd, const PaperSize& paper, const std::string& title)
    : parts_(std::make_unique<Parts>()) {
    // Set before setUp(), which gives cairo the writer and so may already lead to writing.
    parts_->writer.fd = fd;
    parts_->setUp(paper, title);
}

// Defined here, where Parts is complete, as its deletion requires.
PdfCanvas::~PdfCanvas() = default;

bool PdfCanvas::hasFont() const {
    return parts_->hasFont;
}

const FontMetrics& PdfCanvas::metrics() const {
    return parts_->metrics;
}

void PdfCanvas::text(std::u32string_view text, double x, double baseline, double size) {
    if (!parts_->hasFont) return;
    parts_->sheetOpen = true;
    const double advance = parts_->metrics.advance * size;
    std::vector<cairo_glyph_t>& run = parts_->pending[size];
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U' ' || c == 0xa0) continue;
        // Reckoned from the index, not summed, so rounding does not build up and skipped blanks
        // keep their place: with x 50 and an advance of 6, the B of "A B" lands at 62.
        double cell = x + static_cast<double>(i) * advance;
        unsigned long glyph = parts_->glyphOf(c, size);
        if (glyph == 0)
            parts_->fallback(c, cell, baseline, size);
        else
            run.push_back({glyph, cell, baseline});
    }
}

void PdfCanvas::stroke(const Stroke& stroke) {
    Parts& p = *parts_;
    p.sheetOpen = true;
    std::optional<Stroke> straight = alongAnAxis(stroke);
    if (straight && p.extendsHeld(*straight)) return;
    // The new stroke does not continue the held one, so that goes to the path first. Curves and
    // slanting strokes are never held.
    if (p.held) p.addToPath(*p.held);
    p.held.reset();
    if (straight)
        p.held = straight;
    else
        p.addToPath(stroke);
}

void PdfCanvas::fill(double x, double y, double width, double height, double grey) {
    Parts& p = *parts_;
    p.sheetOpen = true;
    // Cairo has one current path, so pending strokes left in it would be filled along with the
    // rectangle and lost as lines. Stroked now, they lie under the grey.
    p.flushPath();
    cairo_set_source_rgb(p.cr.get(), 1 - grey, 1 - grey, 1 - grey);
    cairo_rectangle(p.cr.get(), x, y, width, height);
    cairo_fill(p.cr.get());
    cairo_set_source_rgb(p.cr.get(), 0, 0, 0);
}

// Also valid with nothing drawn, which gives a blank sheet.
void PdfCanvas::endSheet() {
    Parts& p = *parts_;
    p.flushPath();
    p.flushGlyphs();
    cairo_show_page(p.cr.get());
    p.sheetOpen = false;
    ++p.sheets;
}

PdfOutcome PdfCanvas::finish() {
    Parts& p = *parts_;
    if (!p.hasFont) return {PdfFailure::NoFont, 0};
    if (p.sheetOpen || p.sheets == 0) endSheet();
    // Fonts, layout and context go before the surface is finished, and the status is read before
    // the surface is released. Finishing makes cairo write the end of the PDF into the buffer, so
    // the last flush must follow it.
    p.fonts.clear();
    p.layout.reset();
    p.cr.reset();
    cairo_surface_finish(p.surface.get());
    const cairo_status_t status = cairo_surface_status(p.surface.get());
    p.surface.reset();
    // A cairo failure without a write error has no errno of its own and is reported as EIO.
    if (status != CAIRO_STATUS_SUCCESS || !p.writer.flush())
        return {PdfFailure::Write, p.writer.error ? p.writer.error : EIO};
    return {};
}
