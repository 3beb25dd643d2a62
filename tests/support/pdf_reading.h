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

// The words of a text, blanks runs being one separator: what survives of a
// line when it is read back from a PDF.
std::string wordsOf(const std::string& line);
