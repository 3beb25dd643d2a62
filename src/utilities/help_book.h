#pragma once
// The help book and the fixed-block file the help viewer reads: line 1 the
// page count, then the index of topics, all inside the first 353 bytes; then
// every page in exactly 1314 bytes, read back as 19 lines. This file uses the
// standard library only, so that the build can compile it into its help-file
// tool as well.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace helpfile {
constexpr int IndexBytes = 353;
constexpr int PageBytes = 1314;
constexpr int PageLines = 18;  // shown lines of a full page
constexpr int LinesRead = 19;  // lines the viewer reads for one page
constexpr int LineWidth = 70;  // columns inside the help window
constexpr int MaxTopics = 15;
constexpr int MaxPages = 99;  // page numbers in the index have one or two digits
constexpr int MaxTitleLength = 40;

// Byte position, counted from 1, at which `page` starts.
constexpr long long pageStart(int page) {
    return IndexBytes + 1 + static_cast<long long>(PageBytes) * (page - 1);
}

// A line of the form "@", foreground digit, background digit, text.
inline bool isColourLine(std::string_view line) {
    return !line.empty() && line[0] == '@';
}
}  // namespace helpfile

struct HelpTopic {
    std::string title;  // a "^" marks the hot letter in the index list
    int firstPage = 1;
};

struct HelpBook {
    std::vector<HelpTopic> topics;
    // The shown lines of each page; colour lines keep their "@fb" prefix.
    std::vector<std::vector<std::string>> pages;
};

struct HelpBookError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the help source. ".topic Title" starts a topic on a new page, ".page"
// starts a new page within it, lines beginning with "#" are remarks, and every
// other line is shown as it stands. Pages are filled with blank lines to the
// full 18, so that paging never leaves text of the previous page in the window.
HelpBook parseHelpSource(std::string_view source);

// The bytes of the help file. Pages shorter than 18 lines end early with the
// one-blank line. Throws HelpBookError when the book does not fit the layout.
std::string writeHelpFile(const HelpBook& book);
