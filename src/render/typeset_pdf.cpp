/*
 * Lays out a page document and writes it as a PDF. typesetDocument goes through the parts in
 * order, setting worksheet pages one by one but consecutive answer pages together, and
 * writeTypesetPdf draws the resulting sheets on one canvas.
 */
#include "render/typeset_pdf.h"

#include "render/answer_sheets.h"
#include "render/worksheet_sheets.h"

namespace {

void append(std::vector<LaidSheet>& sheets, std::vector<LaidSheet> more) {
    for (LaidSheet& sheet : more) sheets.push_back(std::move(sheet));
}

void draw(PdfCanvas& canvas, const LaidSheet& sheet) {
    for (const GlyphRun& run : sheet.runs) canvas.text(run.text, run.x, run.baseline, run.size);
    for (const Stroke& stroke : sheet.strokes) canvas.stroke(stroke);
    canvas.endSheet();
}

}  // namespace

std::vector<LaidSheet> typesetDocument(const PageDocument& document, const FontMetrics& metrics) {
    TypesetRequest request{document.paper, metrics, document.minimumTypeSize};
    std::vector<LaidSheet> sheets;
    for (const PageModel& part : document.parts) {
        std::vector<PrintedPage> answers;
        for (const PrintedPage& page : part.pages) {
            if (page.kind == PageKind::Answer) {
                answers.push_back(page);
                continue;
            }
            // Waiting answers go out before the worksheet that follows them, which keeps the
            // document's order.
            if (!answers.empty()) append(sheets, answerSheets(answers, request));
            answers.clear();
            append(sheets, worksheetSheets(page, request));
        }
        // Answers are gathered per part, so those of two parts are never passed on together.
        if (!answers.empty()) append(sheets, answerSheets(answers, request));
    }
    return sheets;
}

PdfOutcome writeTypesetPdf(const PageDocument& document, int fd) {
    PdfCanvas canvas(fd, document.paper, document.title);
    // Checked before typesetting, which takes its measures from the canvas's font.
    if (!canvas.hasFont()) return {PdfFailure::NoFont, 0};
    for (const LaidSheet& sheet : typesetDocument(document, canvas.metrics())) draw(canvas, sheet);
    return canvas.finish();
}
