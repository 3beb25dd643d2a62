#pragma once
// Printed pages kept in a file, by the file's name: a name ending in ".pdf"
// (any letter case) gets the pages as the spooler route renders them, every
// other name the text itself, byte for byte.
#include <filesystem>
#include <string_view>

bool isPdfName(std::string_view name);

// `pages` as a SheetChannel holds them (text, a form feed after each page;
// the form feeds are left out of a text file, as the print run writes none).
// The file is replaced whole or not at all. Answers 0 or an error number (a
// file error, or 68 when the PDF cannot be rendered).
int writePageFile(const std::filesystem::path& path, std::string_view pages,
                  std::string_view title);

// A page document (see render/page_document.h) typeset into the PDF at
// `path`: the file appears only once the PDF is complete, replacing an
// older one whole, and nothing is left behind when it cannot be made.
// Answers 0, a file error, or 68 when the PDF cannot be rendered.
int writePageDocument(const std::filesystem::path& path, std::string_view document);
