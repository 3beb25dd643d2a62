#pragma once
// The page renderer, sumwell3-pdf, run as a child so that the program itself
// never loads the rendering libraries: page text or a page document in, a
// PDF file out.
#include <filesystem>
#include <string_view>

// Beside the running program, else in the installed program folder.
std::filesystem::path pdfRendererPath();

// Whether the renderer is there to be run.
bool pdfRendererAvailable();

// Writes `document` (a page document, see render/page_document.h) to `out`
// as the PDF it typesets to, whole or not at all; answers as renderPdf.
int renderDocument(std::string_view document, const std::filesystem::path& out);

// Writes `pages` (page text, a form feed after each page) to `out` as a PDF
// titled `title`, whole or not at all. Answers 0, the file error that kept
// `out` from being written (disk full, permission, path not found ...), or 68
// (device unavailable) when the renderer is missing or cannot render (no
// font, unknown paper size).
int renderPdf(std::string_view pages, std::string_view title, const std::filesystem::path& out);
