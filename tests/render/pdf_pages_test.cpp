/*
 * Checks the PDFs made from worksheet text in two ways. Some tests build pages of PC characters,
 * join them into one job text, pass it through splitSheets and writePdf in the test process, and
 * read words, page sizes and word positions back with the poppler tools. Others start the renderer
 * as a child process and check its exit status and the files it leaves. Tests that read a PDF back
 * are skipped where the tools are missing; the exit status test runs without them.
 */
#include "render/pdf_pages.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "render/paper_size.h"
#include "render/sheet_text.h"
#include "shell/base/cp437.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/child_process.h"
#include "shell/platform/pdf_renderer.h"
#include "support/pdf_reading.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

using Page = std::vector<std::string>;  // lines of PC characters

// Drawn as lines, so a text reader does not see them.
bool drawnCharacter(unsigned char c) {
    // The range takes in the shades, box lines and blocks of code page 437. The parameter is
    // unsigned because a plain char of 0xb0 can be negative and would then miss the range, so the
    // caller casts first.
    return c == '_' || (c >= 0xb0 && c <= 0xdf);
}

// What pdftotext reads of a page: its lines' words without the drawn
// characters, empty lines left out.
std::vector<std::string> readableWords(const Page& page) {
    std::vector<std::string> out;
    for (std::string line : page) {
        // Blanking comes before cp437ToUtf8, while a character is still one byte; afterwards a box
        // line would be several bytes and this test would no longer fit.
        for (char& c : line)
            if (drawnCharacter(static_cast<unsigned char>(c))) c = ' ';
        std::string words = wordsOf(cp437ToUtf8(line));
        if (!words.empty()) out.push_back(words);
    }
    return out;
}

// Drops the lines that wordsOf leaves empty, just as readableWords does, so blank lines and drawn
// rules do not shift the line by line comparison.
std::vector<std::string> readWords(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (!wordsOf(line).empty()) out.push_back(wordsOf(line));
    return out;
}

// The last page gets a form feed too, so job texts can be joined end to end. The page count checks
// rely on a closing form feed adding no empty sheet.
std::string jobText(const std::vector<Page>& pages) {
    std::string text;
    for (const Page& page : pages) {
        for (const std::string& line : page) text += line + "\r\n";
        text += "\f";
    }
    return text;
}

Page fullPage() {
    Page page;
    for (int i = 1; i <= SheetLines; ++i) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        std::string line = "L" + n;
        while (line.size() < 76) line += " " + std::string(1, static_cast<char>('a' + i % 26)) + n;
        // Here resize cuts: 79 characters become 77, the last group keeps only its space and
        // letter, and the right mark then ends the line in column 80.
        line.resize(77, ' ');
        line += "R" + n;
        page.push_back(line);
    }
    return page;
}

// A worksheet row of each line type: numbers over a rule.
Page lineTypesPage() {
    Page page{"", "", "      12-24-2026 Mrs. Brown", "      417-1", ""};
    // The hyphen is not a drawn character, so its rule must come back as text; the other three
    // rules must not show up among the words read.
    for (char rule : {'-', '_', '\xc4', '\xb0'}) {
        page.push_back("        12.5        4.75");
        page.push_back("      + 3.25      x 2.5");
        page.push_back("      " + std::string(6, rule) + "      " + std::string(6, rule));
        page.push_back("");
    }
    return page;
}

// The six division layouts, each with its bracket's overline.
Page divisionPage() {
    Page page{"", "", "      Division", "      204-1", ""};
    for (const char* separator : {" / ", " /", "/", " ) ", " )", ")"}) {
        const std::string problem = std::string("2.5") + separator + "31.75";
        // The overline covers the dividend and the bracket before it.
        const std::size_t bracket = std::string(separator).size();
        // The problem starts after 10 spaces and 2.5 takes three more, so the line starts at 13.
        // Its length is the separator plus the five characters of 31.75, which is 8 for a slash
        // with a space on both sides.
        page.push_back(std::string(13, ' ') + std::string(bracket + 5, '_'));
        // The division sign 0xf6 lies above the drawn range, so it has to be read back as a
        // character.
        page.push_back(std::string(10, ' ') + problem + "   12 \xf6 3");
        page.push_back("");
    }
    return page;
}

// Only the words ok and shades are left to read here; the first and third lines are wholly drawn
// and drop out of the comparison.
Page boxPage() {
    return {"\xda\xc4\xc4\xc4\xc4\xbf  \xc9\xcd\xcd\xbb", "\xb3 ok \xb3  \xba  \xba",
            "\xc0\xc4\xc4\xc4\xc4\xd9  \xc8\xcd\xcd\xbc", "\xdb\xb1\xb2 shades"};
}

struct RenderCase {
    const char* name;
    std::vector<Page> pages;
};

// Each page must hold between one line and SheetLines lines, because the test expects exactly one
// PDF page for each entry.
std::vector<RenderCase> renderCases() {
    return {
        {"line types and a dated heading", {lineTypesPage()}},
        {"division layouts", {divisionPage()}},
        {"box drawing and shades", {boxPage()}},
        {"form feeds: answer pages one to a sheet",
         {{"", "", "      ANSWER SHEET  417-1  Addition", "", "  15.75  7.25"},
          {"", "", "      ANSWER SHEET  281-2  Addition", "", "  3.5  11.0"}}},
        {"66 full lines", {fullPage()}},
        {"full pages in a row", {fullPage(), fullPage()}},
    };
}

// The ASSERT macros of gtest need a function returning void, so the checks here are EXPECT and do
// not stop it. The paper name must therefore be a known one, as the result is dereferenced below.
fs::path render(const TempDir& dir, const std::string& text, const std::string& paperName) {
    std::optional<PaperSize> paper = findPaperSize(paperName);
    EXPECT_TRUE(paper) << paperName;
    fs::path out = dir / (paperName + ".pdf");
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    PdfOutcome outcome = writePdf(splitSheets(text).sheets, *paper, "Test", fd);
    close(fd);
    EXPECT_EQ(outcome.failure, PdfFailure::None);
    return out;
}

TEST(PdfPages, EveryLineOnItsOwnPageInOrderOnA4AndLetter) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are missing";
    struct Paper {
        const char* name;
        // Sizes are in points, 72 to the inch, and compared as text: Letter is 8.5 x 72 = 612
        // wide, and A4 is 210 / 25.4 x 72 = 595.276.
        std::string size;
    } papers[] = {{"a4", "595.276 x 841.89"}, {"letter", "612 x 792"}};
    for (const Paper& paper : papers) {
        for (const RenderCase& c : renderCases()) {
            SCOPED_TRACE(std::string(paper.name) + ": " + c.name);
            // A new folder for each case, since render names its file after the paper alone.
            TempDir dir;
            fs::path pdf = render(dir, jobText(c.pages), paper.name);
            ASSERT_EQ(pdfPageCount(pdf), static_cast<int>(c.pages.size()));
            EXPECT_EQ(pdfPageSize(pdf), paper.size);
            auto read = pdfPageLines(pdf);
            // Has to stop the test on a mismatch, because the loop below indexes both lists by the
            // same page number.
            ASSERT_EQ(read.size(), c.pages.size());
            for (std::size_t p = 0; p < c.pages.size(); ++p)
                EXPECT_EQ(readWords(read[p]), readableWords(c.pages[p])) << "page " << p + 1;
            // Nothing runs into the half-inch margins.
            for (const PdfWordBox& box : pdfWordBoxes(pdf)) {
                // Half an inch is 36 points, so the limits allow 1 point of slack at the sides and
                // 6 at the top and bottom.
                EXPECT_GE(box.xMin, 35.0) << box.word;
                EXPECT_LE(box.xMax, box.pageWidth - 35.0) << box.word;
                EXPECT_GE(box.yMin, 30.0) << box.word;
                EXPECT_LE(box.yMax, box.pageHeight - 30.0) << box.word;
            }
        }
    }
}

TEST(PdfPages, ColumnsStandOnOneGridFromLineToLine) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are missing";
    TempDir dir;
    // The decimal points of 12.5 and 3.25 share print column 26.
    const std::string top = std::string(23, ' ') + "12.5";
    // The sign stands in column 22 and the 3 in column 25, which puts the point in column 26.
    const std::string bottom = std::string(21, ' ') + "+  3.25";
    fs::path pdf = render(dir, top + "\r\n" + bottom + "\r\n", "a4");
    std::map<std::string, PdfWordBox> boxes;
    for (const PdfWordBox& box : pdfWordBoxes(pdf)) boxes[box.word] = box;
    // Checked before the lookups, as operator[] would quietly add an empty box for a word that was
    // not read.
    ASSERT_EQ(boxes.size(), 3u);
    const PdfWordBox &upper = boxes["12.5"], &lower = boxes["3.25"], &sign = boxes["+"];
    // The word 12.5 is four characters of equal width. Its point starts two cells in, that of 3.25
    // one cell in, and both must land at the same place.
    const double cell = (upper.xMax - upper.xMin) / 4;
    // A column off would be a whole cell out.
    EXPECT_NEAR(upper.xMin + 2 * cell, lower.xMin + 1 * cell, cell / 10);
    EXPECT_NEAR(sign.xMin, upper.xMin - 2 * cell, cell / 10) << "the sign two columns left";
}

TEST(PdfPages, UnknownPaperIsNoPaper) {
    EXPECT_FALSE(findPaperSize("no-such-paper"));
    EXPECT_TRUE(findPaperSize("A4"));
}

// The renderer as the program and a teacher run it.
struct RendererRun {
    TempDir dir;
    // The arguments are taken by value, so putting the program's path in front leaves the caller's
    // list unchanged.
    ChildOutcome run(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), pdfRendererPath().string());
        return runWithInput(args, input, 60000);
    }
};

// Input, paper and font faults have statuses of their own; an output fault
// is the program's error number for it.
TEST(PdfRenderer, ExitStatusTellsTheFaultsApart) {
    // A marker in the table, not an exact status: the loop accepts 100 or anything higher for it.
    constexpr int WrongArguments = 100;  // and above
    RendererRun r;
    // This file is the output of most failing runs below, and its content is compared at the end
    // to show that none of them truncated or replaced it.
    writeFileBytes(r.dir / "old.pdf", "old");
    fs::create_directory(r.dir / "folder.pdf");
    const std::string out = (r.dir / "old.pdf").string();
    // The binary input is given with its length of 8 because it holds NUL bytes, and its literal
    // is split so that the escape does not take the E as a further hex digit.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int status;
    } cases[] = {
        {"a missing text file", {(r.dir / "none.txt").string(), "-o", out}, "page\r\n", 1},
        {"empty input", {"-o", out}, "", 1},
        {"a binary",
         {"-o", out},
         std::string("\x7f"
                     "ELF\x02\x01\0\0",
                     8),
         1},
        {"an empty page document", {"--document", "-o", out}, "", 1},
        {"text as a page document", {"--document", "-o", out}, "page\r\n", 1},
        {"an unknown paper size", {"--paper", "no-such-paper", "-o", out}, "page\r\n", 2},
        {"a folder as the PDF",
         {"-o", (r.dir / "folder.pdf").string()},
         "page\r\n",
         err::PermissionDenied},
        {"a missing folder",
         {"-o", (r.dir / "no" / "x.pdf").string()},
         "page\r\n",
         err::PathNotFound},
        {"a page document with a paper option",
         {"--document", "-p", "a4", "-o", out},
         "{}",
         WrongArguments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildOutcome outcome = r.run(c.args, c.input);
        ASSERT_TRUE(outcome.started);
        if (c.status == WrongArguments)
            EXPECT_GE(outcome.exitStatus, WrongArguments);
        else
            EXPECT_EQ(outcome.exitStatus, c.status);
    }
    // No fonts at all: fontconfig with an empty configuration.
    writeFileBytes(r.dir / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                                             (r.dir / "folder.pdf").string() +
                                             "</cachedir></fontconfig>\n");
    // Set in this process for the child to inherit, and unset right after the run so that later
    // runs find the usual fonts.
    setenv("FONTCONFIG_FILE", (r.dir / "fonts.conf").c_str(), 1);
    ChildOutcome noFont = r.run({"-o", out}, "page\r\n");
    unsetenv("FONTCONFIG_FILE");
    EXPECT_EQ(noFont.exitStatus, 3) << "a missing font";
    // Removed before the count below, which expects just old.pdf and folder.pdf. The iterator does
    // not descend, so whatever is inside the folder is not counted.
    fs::remove(r.dir / "fonts.conf");
    EXPECT_EQ(readFileBytes(r.dir / "old.pdf"), "old") << "a failed run leaves the file alone";
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(r.dir.path())) ++files;
    EXPECT_EQ(files, 2u) << "no temporary file stays behind";
}

TEST(PdfRenderer, ATextFileBecomesAPdfBesideIt) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are missing";
    RendererRun r;
    // Two jobs in one file: the form feed that ends the first keeps the full page off its sheet,
    // which gives the two pages expected.
    writeFileBytes(r.dir / "sheet.txt", jobText({lineTypesPage()}) + jobText({fullPage()}));
    ChildOutcome outcome = r.run({(r.dir / "sheet.txt").string(), "-o",
                                  (r.dir / "sheet.pdf").string(), "--paper", "letter"});
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(pdfPageCount(r.dir / "sheet.pdf"), 2);
    EXPECT_EQ(pdfPageSize(r.dir / "sheet.pdf"), "612 x 792");
}

}  // namespace
