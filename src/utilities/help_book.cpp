/*
 * Turns help source text into the fixed-block file that the viewer reads by position.
 * parseHelpSource splits the text into topics and pages; writeHelpFile checks the result, writes
 * the index block and then one block per page. Blocks must come out at exactly their set size,
 * because the viewer computes where a page starts and one byte more or less would shift the pages
 * after it. A page with room to spare is filled up with lines that are not shown, while a full one
 * has its lines lengthened in ways the reader cannot see.
 */
#include "utilities/help_book.h"

#include <string>
#include <vector>

#include "shell/base/blanks.h"

namespace {

using namespace helpfile;

const std::string LineEnd = "\r\n";
// The line that ends a page's display.
const std::string PageEnd = " ";
// A colour line whose background is cyan may carry trailing blanks unseen.
constexpr char Cyan = '3';
// The "@" and the two colour digits take no column on the screen, so a stored line may be 73 bytes
// long for 70 columns shown.
constexpr int ColourPrefix = 3;
constexpr int LongestStored = LineWidth + ColourPrefix;

bool printable(std::string_view text) {
    for (char c : text)
        if (c < 32 || c > 126) return false;
    return true;
}

std::string where(int page, int line) {
    return "page " + std::to_string(page) + ", line " + std::to_string(line) + ": ";
}

void checkLine(const std::string& line, int page, int number) {
    if (!printable(line)) throw HelpBookError(where(page, number) + "only plain ASCII is allowed");
    std::size_t shown = line.size();
    if (isColourLine(line)) {
        if (line.size() < 3 || line[1] < '0' || line[1] > '7' || line[2] < '0' || line[2] > '7')
            throw HelpBookError(where(page, number) +
                                "a colour line begins with @ and two digits 0-7");
        shown -= ColourPrefix;
    }
    if (shown > static_cast<std::size_t>(LineWidth))
        throw HelpBookError(where(page, number) + "longer than " + std::to_string(LineWidth) +
                            " columns");
}

void checkTitle(const HelpTopic& topic, int pageCount) {
    const std::string& t = topic.title;
    if (t.empty() || t.size() > static_cast<std::size_t>(MaxTitleLength) || !printable(t))
        throw HelpBookError("topic \"" + t + "\": titles are 1 to " +
                            std::to_string(MaxTitleLength) + " plain characters");
    // The index line puts the page number right before the title, so a title
    // may not look like part of the number, nor like the end of the index.
    if ((t[0] >= '0' && t[0] <= '9') || t[0] == ' ' || t[0] == '*')
        throw HelpBookError("topic \"" + t + "\": a title may not begin with a digit, blank or *");
    if (topic.firstPage < 1 || topic.firstPage > pageCount)
        throw HelpBookError("topic \"" + t + "\": its page is not in the book");
}

std::string indexBlock(const HelpBook& book) {
    std::string index = std::to_string(book.pages.size()) + LineEnd;
    for (const HelpTopic& topic : book.topics)
        index += std::to_string(topic.firstPage) + topic.title + LineEnd;
    const std::size_t endLine = 1 + LineEnd.size();
    if (index.size() + endLine > static_cast<std::size_t>(IndexBytes))
        throw HelpBookError("the index does not fit in " + std::to_string(IndexBytes) +
                            " bytes: shorten the topic titles");
    // The size test above keeps this subtraction from wrapping. An index of 12 bytes leaves 353 -
    // 12 - 3 = 338 blanks, which with "*" and the line end make up the 353.
    std::string filler(IndexBytes - index.size() - endLine, ' ');
    return index + "*" + filler + LineEnd;
}

// The stored forms a shown line can take without looking different: a plain
// line padded with blanks, or written as a black-on-cyan colour line; a
// colour line on cyan padded with blanks.
bool storable(const std::string& line, int length) {
    const int n = static_cast<int>(line.size());
    if (isColourLine(line))
        return line[2] == Cyan ? length >= n && length <= LongestStored : length == n;
    if (length == 1 && n == 0) return false;  // a lone blank would end the page
    // A plain line of 70 characters can take 70 or 73 bytes but not 71 or 72, since the colour
    // form adds three at once.
    return (length >= n && length <= LineWidth) ||
           (length >= n + ColourPrefix && length <= LongestStored);
}

// Expects a length that storable has accepted for this line; otherwise the count of blanks could
// be negative.
std::string stored(const std::string& line, int length) {
    const int n = static_cast<int>(line.size());
    if (isColourLine(line) || length <= LineWidth) return line + blanks(length - n);
    // Colour 0 on 3 is what the viewer uses for plain lines, so the prefix changes the length and
    // not the look.
    return "@0" + std::string(1, Cyan) + line + blanks(length - n - ColourPrefix);
}

// A full page has no room for filler lines, so its 18 lines together must
// take exactly what the page holds; picks a stored length for every line.
std::vector<std::string> padFullPage(const std::vector<std::string>& lines, int page) {
    // This is 1314 - 1 - 2 - 36 = 1275 bytes for the text of 18 lines. Eighteen plain lines of 70
    // reach only 1260, so some must take the longer colour form.
    const std::size_t target =
        PageBytes - PageEnd.size() - LineEnd.size() - PageLines * LineEnd.size();
    const std::size_t count = lines.size();
    // chosen[i][s]: the length of line i - 1 by which the first i lines reach s bytes.
    std::vector<std::vector<int>> chosen(count + 1, std::vector<int>(target + 1, -1));
    chosen[0][0] = 0;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t sum = 0; sum <= target; ++sum) {
            if (chosen[i][sum] < 0) continue;
            for (int length = 0; length <= LongestStored; ++length) {
                const std::size_t reached = sum + static_cast<std::size_t>(length);
                if (reached > target) break;
                // The first length found for a sum is kept. One way to reach it is enough, since
                // the lines that follow depend on the sum alone.
                if (chosen[i + 1][reached] < 0 && storable(lines[i], length))
                    chosen[i + 1][reached] = length;
            }
        }
    // Colour lines on a background other than cyan have one fixed length, so a page made up of
    // them fails unless its lines happen to total 1275.
    if (chosen[count][target] < 0)
        throw HelpBookError(where(page, 1) + "the page cannot be laid out in " +
                            std::to_string(PageBytes) + " bytes");
    std::vector<std::string> out(count);
    for (std::size_t i = count, sum = target; i > 0; --i) {
        int length = chosen[i][sum];
        out[i - 1] = stored(lines[i - 1], length);
        sum -= static_cast<std::size_t>(length);
    }
    return out;
}

std::string pageBlock(const std::vector<std::string>& shown, int page) {
    if (shown.size() > static_cast<std::size_t>(PageLines))
        throw HelpBookError(where(page, PageLines + 1) + "a page holds at most " +
                            std::to_string(PageLines) + " lines");
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        checkLine(shown[i], page, static_cast<int>(i) + 1);
        // Trimming makes a line of one blank empty, as it would otherwise be read as the end of
        // the page. Colour lines keep their blanks because the background shows.
        lines.push_back(isColourLine(shown[i]) ? shown[i] : trimTrailingBlanks(shown[i]));
    }
    // Pages from parseHelpSource have 18 lines and go this way; the fillers below serve books
    // built with shorter pages.
    if (lines.size() == static_cast<std::size_t>(PageLines)) lines = padFullPage(lines, page);
    std::string block;
    for (const std::string& line : lines) block += line + LineEnd;
    block += PageEnd + LineEnd;
    // The viewer reads 19 lines per page: lines never shown fill the rest.
    const int fillers = LinesRead - 1 - static_cast<int>(lines.size());
    for (int i = 0; i < fillers; ++i) {
        // The line ends still to come are set aside, and the last filler takes what is left. Ten
        // lines of 20 characters make 223 bytes with the page end, seven empty fillers bring that
        // to 237, and the last gets 1075 blanks before its line end.
        const int room = PageBytes - static_cast<int>(block.size()) -
                         (fillers - i) * static_cast<int>(LineEnd.size());
        block += (i == fillers - 1 ? blanks(room) : std::string()) + LineEnd;
    }
    return block;
}

}  // namespace

HelpBook parseHelpSource(std::string_view source) {
    HelpBook book;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        throw HelpBookError("help source line " + std::to_string(lineNumber) + ": " + why);
    };
    while (!source.empty()) {
        std::size_t end = source.find('\n');
        std::string line(source.substr(0, end));
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (line.rfind(".topic ", 0) == 0) {
            book.pages.emplace_back();
            // The new page is added first, so the size of the list is its number counted from 1.
            book.topics.push_back({line.substr(7), static_cast<int>(book.pages.size())});
        } else if (line == ".page") {
            if (book.topics.empty()) fail(".page before the first .topic");
            book.pages.emplace_back();
        } else {
            // Because fail throws, pages.back() below is not reached without a page. Even a blank
            // line before the first topic is an error.
            if (book.topics.empty()) fail("text before the first .topic");
            if (book.pages.back().size() == static_cast<std::size_t>(PageLines))
                fail("more than " + std::to_string(PageLines) + " lines on one page");
            book.pages.back().push_back(line);
        }
    }
    for (auto& page : book.pages) page.resize(PageLines);
    return book;
}

std::string writeHelpFile(const HelpBook& book) {
    const int pageCount = static_cast<int>(book.pages.size());
    if (book.topics.empty() || book.topics.size() > static_cast<std::size_t>(MaxTopics))
        throw HelpBookError("a book has 1 to " + std::to_string(MaxTopics) + " topics");
    if (pageCount > MaxPages)
        throw HelpBookError("a book has at most " + std::to_string(MaxPages) + " pages");
    for (const HelpTopic& topic : book.topics) checkTitle(topic, pageCount);
    std::string file = indexBlock(book);
    int number = 0;
    // Two pages give 353 + 2 * 1314 = 2981 bytes, with page 2 at byte 1668, as pageStart computes
    // it.
    for (const auto& page : book.pages) file += pageBlock(page, ++number);
    return file;
}
