#pragma once
// Sheets of text as a PDF: each sheet one page of the paper size, its 66 lines
// and (at least) 80 columns scaled into the paper within half-inch margins, in
// a monospaced font, with the characters of cell_shapes.h drawn as lines.
#include <string>
#include <vector>

#include "render/paper_size.h"
#include "render/sheet_text.h"

enum class PdfFailure { None, NoFont, Write };

struct PdfOutcome {
    PdfFailure failure = PdfFailure::None;
    int errnoValue = 0;  // for Write
};

// The font every page is set in; fontconfig must find it (or another face
// that is monospaced).
inline constexpr const char* pageFontFamily = "DejaVu Sans Mono";

// Writes the PDF to the descriptor `fd`; an empty list gives one blank page.
PdfOutcome writePdf(const std::vector<Sheet>& sheets, const PaperSize& paper,
                    const std::string& title, int fd);
