#pragma once
// A page of the model as the text routes write it: the printer gets each
// page's five (answer page: four) header lines as a printer counts them, the
// text file the same lines with the Set Page codes on the first line of the
// file and no trailing blanks after the heading. The rows follow as cells and
// line ends, one write each, so a write that fails is retried where it failed.
#include <string>
#include <string_view>
#include <vector>

#include "shell/base/page_model.h"

enum class TextRoute { Printer, File };

struct TextWrite {
    enum class Kind { Text, Line };  // Line: the bytes, then CR LF
    Kind kind;
    std::string bytes;
};

// The header lines of `page`; `firstLine` (the Set Page codes) opens the
// first worksheet page of a file.
std::vector<TextWrite> headerWrites(const PrintedPage& page, TextRoute route,
                                    std::string_view firstLine);
// The rows and the blank lines that end the page.
std::vector<TextWrite> bodyWrites(const PrintedPage& page);

// The bytes of those writes, as a channel that takes them all would hold them.
std::string textOf(const std::vector<TextWrite>& writes);
