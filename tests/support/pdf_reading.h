#pragma once
// Reads a PDF back with poppler's tools, as a check of what was printed.
#include <filesystem>
#include <string>
#include <vector>

// Whether pdftotext and pdfinfo are there (poppler-utils).
bool pdfToolsAvailable();

// pdfinfo's "Pages" and "Page size" (in points, e.g. "612 x 792").
int pdfPageCount(const std::filesystem::path& pdf);
std::string pdfPageSize(const std::filesystem::path& pdf);
std::string pdfTitle(const std::filesystem::path& pdf);

// The text of each page by `pdftotext -layout`, as lines without their ends.
std::vector<std::vector<std::string>> pdfPageLines(const std::filesystem::path& pdf);

// Where pdftotext finds each word, in points from the page's top left.
struct PdfWordBox {
    int page = 0;  // from 1
    double pageWidth = 0, pageHeight = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string word;
};
std::vector<PdfWordBox> pdfWordBoxes(const std::filesystem::path& pdf);

// The words of a text, blanks runs being one separator: what survives of a
// line when it is read back from a PDF.
std::string wordsOf(const std::string& line);
