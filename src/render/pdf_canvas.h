#pragma once
// A PDF being drawn, sheet by sheet, straight to a file descriptor: runs of
// characters in the monospaced page face (each character one advance wide,
// so columns stay columns whatever the face's fallbacks do), strokes and
// grey areas. Glyphs are collected per sheet and set in one go, which keeps
// a long text job fast; a character the face lacks is set by pango from
// another face in its cell.
#include <memory>
#include <string>
#include <string_view>

#include "render/font_metrics.h"
#include "render/laid_sheet.h"
#include "render/paper_size.h"

enum class PdfFailure { None, NoFont, Write };

struct PdfOutcome {
    PdfFailure failure = PdfFailure::None;
    int errnoValue = 0;  // for Write
};

// The font every page is set in; fontconfig must find it (or another face
// that is monospaced).
inline constexpr const char* pageFontFamily = "DejaVu Sans Mono";

// Starts the font library reading the system's font configuration in the
// background, so that it is ready by the time the input has been read and
// checked.
void startFontSetUp();

class PdfCanvas {
  public:
    PdfCanvas(int fd, const PaperSize& paper, const std::string& title);
    ~PdfCanvas();
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    // Whether the page face was found; without it nothing is drawn and
    // finish() answers NoFont.
    bool hasFont() const;
    const FontMetrics& metrics() const;

    void text(std::u32string_view text, double x, double baseline, double size);
    void stroke(const Stroke& stroke);
    void fill(double x, double y, double width, double height, double grey);
    void endSheet();
    // Ends a sheet still open (or makes one blank sheet when none was drawn)
    // and writes the rest of the PDF.
    PdfOutcome finish();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
