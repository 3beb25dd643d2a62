/*
 * Tests how help source text becomes a help file of fixed layout: the source is parsed into a book
 * of topics and pages, the book is written out as bytes, and the bytes are checked against the
 * book they came from. The shipped help text and three hand-built books pass through the same
 * layout check, which cuts the file into an index and equal page blocks by the viewer's own
 * constants. Other cases hand over books and sources that must end in HelpBookError, or split
 * single index lines into page number and title.
 */
#include "utilities/help_book.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/test_app.h"
#include "utilities/help_viewer.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins. Without it, three steps up from
// tests/utilities/help_book_test.cpp lead to the root of the source tree, so moving this file to
// another depth breaks the fallback.
fs::path sourceDir() {
    if (const char* dir = std::getenv("SUMWELL_SOURCE_DIR")) return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Splits a block into its CR LF lines; the block must end with CR LF.
std::vector<std::string> crlfLines(const std::string& block) {
    // ADD_FAILURE records the fault and goes on, so the caller still gets its lines and can report
    // more. An empty block passes.
    if (!block.empty() && !block.ends_with("\r\n")) ADD_FAILURE() << "bytes after the last CR LF";
    return splitCrlfLines(block);
}

// The '@' and two digits that open a colour line take no column on the screen: "@41red" has 6
// bytes but is 3 columns wide.
std::size_t shownWidth(const std::string& line) {
    return helpfile::isColourLine(line) ? line.size() - 3 : line.size();
}

// Checks the whole layout the viewer relies on and answers the page count.
int checkLayout(const std::string& file, const HelpBook& book) {
    const int pages = static_cast<int>(book.pages.size());
    // A page takes a whole block however little text it holds, so the page count alone fixes the
    // file's size.
    EXPECT_EQ(file.size(),
              static_cast<std::size_t>(helpfile::IndexBytes + helpfile::PageBytes * pages));
    std::vector<std::string> index = crlfLines(file.substr(0, helpfile::IndexBytes));
    EXPECT_EQ(index.front(), std::to_string(pages));
    EXPECT_TRUE(endsHelpIndex(index.back()));
    // Two lines are added to the topics: the page count at the front and the end mark at the back.
    // Topic t therefore stands on index line t + 1.
    EXPECT_EQ(index.size(), book.topics.size() + 2);
    // The second bound matters when the size check above has failed: EXPECT_EQ does not stop the
    // test, and a short index must not be read past its end.
    for (std::size_t t = 0; t < book.topics.size() && t + 1 < index.size(); ++t) {
        HelpIndexEntry entry = parseIndexLine(index[t + 1]);
        EXPECT_EQ(entry.page, book.topics[t].firstPage);
        EXPECT_EQ(entry.title, book.topics[t].title);
    }
    for (int p = 1; p <= pages; ++p) {
        // pageStart counts bytes from 1 and substr from 0, hence the 1 taken off.
        std::string block =
            file.substr(static_cast<std::size_t>(helpfile::pageStart(p) - 1), helpfile::PageBytes);
        std::vector<std::string> lines = crlfLines(block);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(helpfile::LinesRead)) << "page " << p;
        std::size_t shown = book.pages[static_cast<std::size_t>(p - 1)].size();
        for (std::size_t i = 0; i < shown && i < lines.size(); ++i) {
            EXPECT_LE(shownWidth(lines[i]), static_cast<std::size_t>(helpfile::LineWidth));
            // A line of one blank marks the end of a page, so a shown line stored that way would
            // cut off the rest of the page.
            EXPECT_NE(lines[i], " ") << "page " << p << " ends early at line " << i + 1;
        }
        if (shown < lines.size()) {
            // The end mark must follow directly on the last shown line; a page that uses up all
            // its lines has no room for one and needs none.
            EXPECT_EQ(lines[shown], " ") << "page " << p;
        }
    }
    return pages;
}

TEST(HelpBook, ShippedHelpTextBuildsIntoTheFixedLayout) {
    std::string source = readFileBytes(sourceDir() / "data" / "help" / "sumwell3_help.txt");
    ASSERT_FALSE(source.empty());
    HelpBook book = parseHelpSource(source);
    std::string file = writeHelpFile(book);
    int pages = checkLayout(file, book);
    // The page numbers of the index come out right for up to 19 pages of 18 lines.
    EXPECT_LE(pages, 19);
    EXPECT_GE(book.topics.size(), 10u);

    // The copy the build put beside the programs is this very file.
    fs::path built = fs::read_symlink("/proc/self/exe").parent_path() / "SUMWELL3.HLP";
    // /proc/self/exe leads to the running test program, so its own folder is searched. When no
    // copy lies there the comparison is skipped.
    if (fs::exists(built)) {
        EXPECT_EQ(readFileBytes(built), file);
    }
}

TEST(HelpBook, ShippedHelpTellsHowAFieldsTextIsReplaced) {
    // A field opens with its text and types at its end: typing over the text
    // shown only works after Home, and Ctrl-Backspace clears the field.
    HelpBook book =
        parseHelpSource(readFileBytes(sourceDir() / "data" / "help" / "sumwell3_help.txt"));
    // Matches "type" and "over" as whole words with no full stop, semicolon or colon between them.
    // "typing then writes over" does not match, because "typing" is another word.
    const std::regex typeOver("\\btype\\b[^.;:]*\\bover\\b", std::regex::icase);
    bool clearing = false, overwriting = false;
    for (const std::vector<std::string>& page : book.pages)
        for (const std::string& line : page) {
            // Each line is searched on its own, so "Home" has to stand on the same line as the
            // phrase.
            if (std::regex_search(line, typeOver)) {
                EXPECT_NE(line.find("Home"), std::string::npos) << line;
            }
            // The blanks are part of the text looked for; realigning the columns of the help
            // source means changing these strings too.
            clearing |= line.find("Ctrl-Backspace  clears the whole field") != std::string::npos;
            overwriting |=
                line.find("Home            goes to the start; typing then writes over") !=
                std::string::npos;
        }
    EXPECT_TRUE(clearing);
    EXPECT_TRUE(overwriting);
}

TEST(HelpBook, SourceMarkersMakeTopicsAndPages) {
    // The remark is dropped, the first topic opens page 1, .page opens page 2 and the second
    // .topic opens page 3, which gives the first pages 1 and 3 below.
    HelpBook book = parseHelpSource(
        "# a remark\r\n.topic ^First\r\nline one\r\n.page\r\n@41red\r\n.topic Se^cond\r\nlast\r\n");
    ASSERT_EQ(book.topics.size(), 2u);
    EXPECT_EQ(book.topics[0].title, "^First");
    EXPECT_EQ(book.topics[0].firstPage, 1);
    EXPECT_EQ(book.topics[1].title, "Se^cond");
    EXPECT_EQ(book.topics[1].firstPage, 3);
    ASSERT_EQ(book.pages.size(), 3u);
    // Pages are filled to 18 lines so that no page leaves old text behind.
    for (const auto& page : book.pages) EXPECT_EQ(page.size(), 18u);
    EXPECT_EQ(book.pages[0][0], "line one");
    EXPECT_EQ(book.pages[1][0], "@41red");
    EXPECT_EQ(book.pages[2][1], "");
}

TEST(HelpBook, FullPagesOfLongLinesStillFitTheirBlock) {
    // 18 lines of 70 columns need 15 more bytes than plain lines give.
    HelpBook widest{{{"^Wide", 1}}, {std::vector<std::string>(18, std::string(70, 'x'))}};
    // Blank lines must never be stored as the single blank that ends a page.
    HelpBook blank{{{"^Blank", 1}}, {std::vector<std::string>(18, "")}};
    HelpBook mixed{{{"^Mixed", 1}}, {std::vector<std::string>(18, "@14" + std::string(70, 'y'))}};
    // With CR LF a long colour line takes 75 bytes and this one 7, so the page needs 17 * 75 + 7 =
    // 1282 bytes, less than the 18 * 72 = 1296 of the widest book. Eighteen long colour lines
    // would need 1350, and such a page is refused in the next test.
    mixed.pages[0][3] = "short";
    for (const HelpBook* book : {&widest, &blank, &mixed}) {
        std::string file = writeHelpFile(*book);
        checkLayout(file, *book);
        std::vector<std::string> lines =
            crlfLines(file.substr(helpfile::pageStart(1) - 1, helpfile::PageBytes));
        // Padding never changes what is shown.
        for (std::size_t i = 0; i < 18; ++i) {
            // Each side loses its colour marker separately, so the texts can be compared even
            // where a plain line was stored as a colour line.
            std::string shown = helpfile::isColourLine(lines[i]) ? lines[i].substr(3) : lines[i];
            std::string want = helpfile::isColourLine(book->pages[0][i])
                                   ? book->pages[0][i].substr(3)
                                   : book->pages[0][i];
            EXPECT_EQ(shown.substr(0, want.size()), want);
            EXPECT_EQ(shown.find_first_not_of(' ', want.size()), std::string::npos);
        }
    }
}

TEST(HelpBook, BooksThatDoNotFitAreRefused) {
    // Supplies a valid topic on page 1, so that the lines passed in are the only fault of the
    // book.
    auto onePage = [](std::vector<std::string> lines) {
        return HelpBook{{{"^Topic", 1}}, {std::move(lines)}};
    };
    // Each index line takes at least 1 + 30 + 2 = 33 bytes, so twelve need 396 and pass the limit
    // of 353, while the number of topics stays below the 16 refused above.
    std::vector<HelpTopic> manyLongTopics(12, {std::string(30, 'T'), 1});
    struct Case {
        const char* what;
        HelpBook book;
    } cases[] = {
        {"a line wider than the window", onePage({std::string(71, 'x')})},
        {"colour digits beyond 7", onePage({"@83text"})},
        {"a colour line without digits", onePage({"@"})},
        {"a byte outside plain ASCII", onePage({"caf\xc3\xa9"})},
        {"19 lines on a page", onePage(std::vector<std::string>(19, "x"))},
        {"red lines too long to fit a full page",
         onePage(std::vector<std::string>(18, "@74" + std::string(70, 'r')))},
        {"a title beginning with a digit", HelpBook{{{"2 ways", 1}}, {{"x"}}}},
        {"a topic page outside the book", HelpBook{{{"^Far", 2}}, {{"x"}}}},
        {"no topics", HelpBook{{}, {{"x"}}}},
        {"16 topics", HelpBook{std::vector<HelpTopic>(16, {"T", 1}), {{"x"}}}},
        {"an index beyond 353 bytes", HelpBook{manyLongTopics, {{"x"}}}},
    };
    for (const Case& c : cases) EXPECT_THROW(writeHelpFile(c.book), HelpBookError) << c.what;

    EXPECT_THROW(parseHelpSource("text before any topic\n"), HelpBookError);
    std::string tooLong = ".topic ^T\n";
    // Nineteen lines under one topic must raise the error instead of running on to a second page.
    for (int i = 0; i < 19; ++i) tooLong += "line\n";
    EXPECT_THROW(parseHelpSource(tooLong), HelpBookError);
}

// Two characters are taken as the page number only if they make a number above 9, otherwise just
// the first: "12Printers" gives 12, while "7Calendar" gives 7 and keeps its whole title.
TEST(HelpIndex, PageNumberAndTitleOfAnIndexLine) {
    struct Case {
        const char* line;
        int page;
        const char* title;
    } cases[] = {
        {"12Printers", 12, "Printers"},
        {"7Calendar", 7, "Calendar"},
        {"7^Getting started", 7, "^Getting started"},
        {"1.5 points", 1, ".5 points"},  // 1.5 is no number above 9
        {"99Last", 99, "Last"},
    };
    for (const Case& c : cases) {
        HelpIndexEntry entry = parseIndexLine(c.line);
        EXPECT_EQ(entry.page, c.page) << c.line;
        EXPECT_EQ(entry.title, c.title) << c.line;
    }
    EXPECT_TRUE(endsHelpIndex("*"));
    // The first character decides: a leading blank ends the index although a digit follows.
    EXPECT_TRUE(endsHelpIndex(" 3 blanks"));
    EXPECT_TRUE(endsHelpIndex(""));
    EXPECT_FALSE(endsHelpIndex("3Topic"));
}

}  // namespace
