#pragma once
// A page document typeset into a PDF: every worksheet page on a sheet (or
// sheets) of its own, each part's answer pages flowing on theirs, in the
// order of the document.
#include <vector>

#include "render/laid_sheet.h"
#include "render/page_document.h"
#include "render/pdf_canvas.h"

// The sheets of the document, laid out for a face of these metrics.
std::vector<LaidSheet> typesetDocument(const PageDocument& document, const FontMetrics& metrics);

// Writes the PDF to the descriptor `fd`, on the document's paper and with
// its title; a document without pages gives one blank sheet.
PdfOutcome writeTypesetPdf(const PageDocument& document, int fd);
