#pragma once
// Sheets of text as a PDF: each sheet one page of the paper size, its 66 lines
// and 80 columns scaled into the paper within half-inch margins, in a
// monospaced font, with the characters of cell_shapes.h drawn as lines.
#include <string>
#include <vector>

#include "render/paper_size.h"
#include "render/pdf_canvas.h"
#include "render/sheet_text.h"

// Where the cells of a sheet stand, in points.
struct SheetGrid {
    double size = 0;  // of the type
    double left = 0;
    double top = 0;
    double cellWidth = 0;
    double pitch = 0;
    double baseline = 0;  // from the top of a cell
};

// A PDF of sheets written to the descriptor `fd` one sheet at a time.
class TextPdf {
  public:
    TextPdf(int fd, const PaperSize& paper, const std::string& title);
    bool hasFont() const { return canvas_.hasFont(); }
    void add(const Sheet& sheet);
    // No sheet added gives one blank page.
    PdfOutcome finish() { return canvas_.finish(); }

  private:
    PdfCanvas canvas_;
    SheetGrid grid_;
};

// The same for sheets at hand.
PdfOutcome writePdf(const std::vector<Sheet>& sheets, const PaperSize& paper,
                    const std::string& title, int fd);
