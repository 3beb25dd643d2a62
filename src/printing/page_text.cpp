/*
 * Turns a page of the model into an ordered list of writes, the header's first and then the
 * body's, without sending anything. The sender can so repeat a single write, and textOf() can join
 * the same list into bytes.
 */
#include "printing/page_text.h"

#include "shell/base/blanks.h"

namespace {

const std::string indent(6, ' ');

TextWrite line(std::string bytes = {}) {
    return {TextWrite::Kind::Line, std::move(bytes)};
}

std::string codeLine(const PrintedPage& page) {
    return indent + page.code + "-" + std::to_string(page.number);
}

void addBlankLines(std::vector<TextWrite>& writes, int count) {
    for (int i = 0; i < count; ++i) writes.push_back(line());
}

}  // namespace

std::vector<TextWrite> headerWrites(const PrintedPage& page, TextRoute route,
                                    std::string_view firstLine) {
    const bool file = route == TextRoute::File;
    if (page.kind == PageKind::Answer) {
        std::string title = indent + page.heading;
        return {line(), line(), line(file ? trimTrailingBlanks(title) : title), line()};
    }
    std::string heading = indent + page.heading;
    if (!file) return {line(), line(), line(heading), line(codeLine(page)), line()};
    // Only worksheet page 1 of a file carries the codes; later pages open with an empty line,
    // which keeps the header at five lines.
    std::string first = page.number == 1 ? trimBlanks(firstLine) : std::string();
    return {line(first), line(), line(trimTrailingBlanks(heading)), line(codeLine(page)), line()};
}

std::vector<TextWrite> bodyWrites(const PrintedPage& page) {
    std::vector<TextWrite> writes;
    for (const ProblemRow& row : page.rows) {
        for (const PageLine& printed : row.lines) {
            int length = 0;
            for (const PageCell& cell : printed.cells) {
                // Columns count from 1 and `length` is what the line holds so far. Three-character
                // cells at columns 7 and 12 get 6 blanks, then 12 - 1 - 9 = 2. Cells must come in
                // column order without overlapping.
                std::string text = blanks(cell.column - 1 - length) + cell.text();
                // Measured before the text is moved into the list.
                length += static_cast<int>(text.size());
                writes.push_back({TextWrite::Kind::Text, std::move(text)});
            }
            // A line without cells still gets its line end and prints as a blank line.
            writes.push_back(line());
        }
        addBlankLines(writes, row.blankLinesAfter);
    }
    addBlankLines(writes, page.blankLinesAfter);
    return writes;
}

std::string textOf(const std::vector<TextWrite>& writes) {
    std::string bytes;
    for (const TextWrite& write : writes) {
        bytes += write.bytes;
        if (write.kind == TextWrite::Kind::Line) bytes += "\r\n";
    }
    return bytes;
}
