// The typesetter's layout of whole runs, for every shape of page from 3 x 3
// to 10 x 10, each operation, on A4 and Letter: what a pupil gets on paper,
// read off the laid-out sheets (the PDF read-back is typeset_pdf_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "printing/page_text.h"
#include "render/sheet_geometry.h"
#include "render/typeset_pdf.h"
#include "render/utf8_text.h"
#include "shell/base/cp437.h"
#include "typeset_runs.h"

namespace {

using namespace typesettest;

const FontMetrics DejaVu{0.6, 0.92822, 0.23584};
const Operation operations[] = {Operation::Addition, Operation::Subtraction,
                                Operation::Multiplication, Operation::Division, Operation::Variety};
const char* const papers[] = {"a4", "letter"};

// The document the renderer reads: encoded by the program, decoded there.
PageDocument documentOf(const std::vector<PageModel>& parts, const char* paper,
                        double minimumTypeSize = 0) {
    PageDocument document{*findPaperSize(paper), minimumTypeSize, "Test", parts};
    std::string why;
    std::optional<PageDocument> decoded = decodePageDocument(encodePageDocument(document), why);
    EXPECT_TRUE(decoded) << why;
    return decoded.value_or(PageDocument{});
}

struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& other) const {
        const double e = 1e-6;
        return left < other.right - e && other.left < right - e && top < other.bottom - e &&
               other.top < bottom - e;
    }
};

Box boxOf(const GlyphRun& run) {
    return {run.x, run.baseline - DejaVu.ascent * run.size,
            run.x + static_cast<double>(run.text.size()) * DejaVu.advance * run.size,
            run.baseline + DejaVu.descent * run.size};
}

// Where digits put ink: from the baseline up to their height.
Box inkOf(const GlyphRun& run) {
    Box box = boxOf(run);
    box.top = run.baseline - 0.73 * run.size;
    box.bottom = run.baseline;
    return box;
}

Box boxOf(const Stroke& stroke) {
    double half = stroke.width / 2;
    double left = std::min(stroke.from.x, stroke.to.x),
           right = std::max(stroke.from.x, stroke.to.x);
    double top = std::min(stroke.from.y, stroke.to.y),
           bottom = std::max(stroke.from.y, stroke.to.y);
    if (stroke.controls)
        right = std::max({right, stroke.controls->first.x, stroke.controls->second.x});
    return {left - half, top - half, right + half, bottom + half};
}

bool isHead(const GlyphRun& run) {
    static const std::regex head(R"(\d{3}-\d.*|ANSWER SHEET.*|.*Mrs\. Brown.*|\(sheet.*)");
    std::string text;
    for (char32_t c : run.text) appendUtf8(text, c);
    return std::regex_match(text, head);
}

bool hasDigit(const GlyphRun& run) {
    return std::any_of(run.text.begin(), run.text.end(),
                       [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// The printed numbers of pages: every number and answer piece.
std::size_t numbersOf(const std::vector<PrintedPage>& pages) {
    std::size_t count = 0;
    for (const PrintedPage& page : pages)
        for (const ProblemRow& row : page.rows)
            for (const PageLine& line : row.lines)
                for (const PageCell& cell : line.cells)
                    for (const Piece& piece : cell.pieces)
                        count += piece.kind == PieceKind::Number || piece.kind == PieceKind::Answer;
    return count;
}

std::size_t numberRuns(const std::vector<LaidSheet>& sheets) {
    std::size_t count = 0;
    for (const LaidSheet& sheet : sheets)
        for (const GlyphRun& run : sheet.runs) count += !isHead(run) && hasDigit(run);
    return count;
}

// The text page of the run was no wider than 80 columns.
bool textFitsEightyColumns(const PrintedPage& page) {
    std::string text = textOf(bodyWrites(page));
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        if (end - start > 80) return false;
    return true;
}

// The lines of problems a sheet sets: one for each line of a row that has
// characters, more when rows are split into parts.
std::size_t problemLines(const LaidSheet& sheet) {
    std::set<long> baselines;
    for (const GlyphRun& run : sheet.runs)
        if (!isHead(run)) baselines.insert(std::lround(run.baseline * 100));
    return baselines.size();
}

// The same of a page: the lines of its rows that print characters.
std::size_t printedLines(const PrintedPage& page) {
    std::size_t count = 0;
    for (const ProblemRow& row : page.rows)
        for (const PageLine& line : row.lines)
            count += std::any_of(line.cells.begin(), line.cells.end(), [](const PageCell& cell) {
                return std::any_of(cell.pieces.begin(), cell.pieces.end(), [](const Piece& p) {
                    return (p.kind == PieceKind::Number || p.kind == PieceKind::Sign) &&
                           p.text.find_first_not_of(' ') != std::string::npos;
                });
            });
    return count;
}

// What the problems of a sheet cover, of its area inside the margins.
std::pair<double, double> filled(const LaidSheet& sheet, const SheetArea& area) {
    Box all{1e9, 1e9, -1e9, -1e9};
    auto widen = [&](const Box& box) {
        all = {std::min(all.left, box.left), std::min(all.top, box.top),
               std::max(all.right, box.right), std::max(all.bottom, box.bottom)};
    };
    for (const GlyphRun& run : sheet.runs)
        if (!isHead(run)) widen(boxOf(run));
    for (const Stroke& stroke : sheet.strokes) widen(boxOf(stroke));
    return {(all.right - all.left) / area.width, (all.bottom - all.top) / area.height};
}

void expectNoOverlaps(const LaidSheet& sheet, const SheetArea& area) {
    for (std::size_t i = 0; i < sheet.runs.size(); ++i) {
        Box a = boxOf(sheet.runs[i]);
        EXPECT_TRUE(a.left >= area.left - 1e-6 && a.right <= area.left + area.width + 1e-6 &&
                    a.top >= area.top - 1e-6 && a.bottom <= area.top + area.height + 1e-6)
            << "a run outside the margins";
        for (std::size_t j = i + 1; j < sheet.runs.size(); ++j)
            EXPECT_FALSE(a.overlaps(boxOf(sheet.runs[j]))) << "runs " << i << " and " << j;
        for (const Stroke& stroke : sheet.strokes)
            EXPECT_FALSE(inkOf(sheet.runs[i]).overlaps(boxOf(stroke))) << "a stroke on run " << i;
    }
}

// Boxes in groups that touch or nearly: `near` apart at most along the
// axis that `start` and `end` read.
template <class Start, class End>
std::vector<std::vector<Box>> grouped(std::vector<Box> boxes, double near, Start start, End end) {
    std::sort(boxes.begin(), boxes.end(),
              [&](const Box& a, const Box& b) { return start(a) < start(b); });
    std::vector<std::vector<Box>> groups;
    double reach = -1e9;
    for (const Box& box : boxes) {
        if (groups.empty() || start(box) > reach + near) groups.emplace_back();
        groups.back().push_back(box);
        reach = std::max(groups.back().size() == 1 ? end(box) : reach, end(box));
    }
    return groups;
}

// The narrowest gap between two problems side by side. The runs and
// strokes of a row of problems (rows stand a line of room apart at least)
// that touch or nearly (a sign and its rule, a divisor and its bracket)
// make one problem.
double closestProblems(const LaidSheet& sheet) {
    std::vector<Box> boxes;
    for (const GlyphRun& run : sheet.runs)
        if (!isHead(run)) boxes.push_back(boxOf(run));
    for (const Stroke& stroke : sheet.strokes) boxes.push_back(boxOf(stroke));
    const double line = typesetting::LineSpacing * sheet.typeSize;
    const double join = 1.5 * DejaVu.advance * sheet.typeSize;
    auto top = [](const Box& b) { return b.top; };
    auto bottom = [](const Box& b) { return b.bottom; };
    auto left = [](const Box& b) { return b.left; };
    auto right = [](const Box& b) { return b.right; };
    double closest = 1e9;
    for (const auto& band : grouped(boxes, line / 2, top, bottom)) {
        auto problems = grouped(band, join, left, right);
        for (std::size_t i = 1; i < problems.size(); ++i) {
            double end = 0;
            for (const Box& box : problems[i - 1]) end = std::max(end, box.right);
            closest = std::min(closest, problems[i].front().left - end);
        }
    }
    return closest;
}

// The room below the last thing drawn.
double roomBelow(const LaidSheet& sheet, const SheetArea& area) {
    double bottom = 0;
    for (const GlyphRun& run : sheet.runs) bottom = std::max(bottom, boxOf(run).bottom);
    for (const Stroke& stroke : sheet.strokes) bottom = std::max(bottom, boxOf(stroke).bottom);
    return area.top + area.height - bottom;
}

struct Table {
    Operation operation;
    int across;
    int down;
    const char* paper;
    std::string name() const {
        return std::string(operationName(operation)) + " " + std::to_string(across) + "x" +
               std::to_string(down) + " on " + paper;
    }
};

template <class Check>
void forEveryShape(Check check) {
    for (const char* paper : papers)
        for (Operation operation : operations)
            for (int across = 3; across <= 10; ++across)
                for (int down = 3; down <= 10; ++down) check(Table{operation, across, down, paper});
}

TEST(TypesetLayout, AWorksheetPageFillsOneSheetInTheLargestTypeThatFits) {
    forEveryShape([](const Table& t) {
        SCOPED_TRACE(t.name());
        BuiltRun run = buildRun({t.operation, t.across, t.down, 1});
        PageDocument document = documentOf({run.worksheets}, t.paper);
        const SheetArea area = areaOf(document.paper);
        const double floor = fullPageTypeSize(document.paper, DejaVu);
        std::vector<LaidSheet> sheets = typesetDocument(document, DejaVu);
        ASSERT_EQ(sheets.size(), 1u);
        const double size = sheets[0].typeSize;
        EXPECT_GE(size, floor - 1e-9) << "never smaller than the full text page";
        EXPECT_LE(size, typesetting::LargestChosen + 1e-9);
        auto [width, height] = filled(sheets[0], area);
        EXPECT_TRUE(width >= 0.9 || height >= 0.9) << width << " x " << height;
        expectNoOverlaps(sheets[0], area);
        EXPECT_EQ(numberRuns(sheets), numbersOf(run.worksheets.pages)) << "every number printed";
        if (textFitsEightyColumns(run.worksheets.pages[0])) {
            EXPECT_EQ(problemLines(sheets[0]), printedLines(run.worksheets.pages[0]))
                << "rows are split only where the text page ran past 80 columns";
        }
        // Below the largest size chosen unasked, the page is tight one way:
        // problems as close as their gaps allow, or rows with no more room
        // to work than the least.
        if (size < typesetting::LargestChosen - 0.01 && size > floor + 0.01) {
            const double chars = closestProblems(sheets[0]) / (DejaVu.advance * size);
            const double lines = roomBelow(sheets[0], area) / (typesetting::LineSpacing * size);
            EXPECT_TRUE(chars < typesetting::ProblemGap + 0.2 || lines < 1.6)
                << "at " << size << " pt problems stand " << chars << " characters apart and "
                << lines << " lines are left below: a larger size fits";
        }
    });
}

// A line's box is its run's box and the air above and below it.
double airOfALine(const LaidSheet& sheet) {
    return (typesetting::LineSpacing - DejaVu.ascent - DejaVu.descent) * sheet.typeSize;
}

// The room an answer sheet leaves below its last line, and the height of
// the first answer page on a sheet with the gap that would stand above it.
double roomLeft(const LaidSheet& sheet, const SheetArea& area) {
    double bottom = 0;
    for (const GlyphRun& run : sheet.runs) bottom = std::max(bottom, boxOf(run).bottom);
    return area.top + area.height - bottom - airOfALine(sheet) / 2;
}

double firstPageHeight(const LaidSheet& sheet) {
    double top = 1e9, bottom = 0;
    bool seenTitle = false;
    for (const GlyphRun& run : sheet.runs) {
        bool title = isHead(run);
        if (title && seenTitle) break;
        seenTitle = seenTitle || title;
        top = std::min(top, boxOf(run).top);
        bottom = std::max(bottom, boxOf(run).bottom);
    }
    const double lineHeight = typesetting::LineSpacing * sheet.typeSize;
    return bottom - top + airOfALine(sheet) + typesetting::AnswerPageGap * lineHeight;
}

TEST(TypesetLayout, AnswerPagesFlowOntoTheFewestSheets) {
    forEveryShape([](const Table& t) {
        SCOPED_TRACE(t.name());
        BuiltRun run = buildRun({t.operation, t.across, t.down, 5});
        PageDocument document = documentOf({run.answers}, t.paper);
        const SheetArea area = areaOf(document.paper);
        std::vector<LaidSheet> sheets = typesetDocument(document, DejaVu);
        ASSERT_FALSE(sheets.empty());
        EXPECT_LT(sheets.size(), 5u) << "answer pages share sheets";
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            EXPECT_GE(sheets[s].typeSize, fullPageTypeSize(document.paper, DejaVu) - 1e-9);
            expectNoOverlaps(sheets[s], area);
            if (s + 1 < sheets.size()) {
                EXPECT_GT(firstPageHeight(sheets[s + 1]), roomLeft(sheets[s], area) - 1e-6)
                    << "the first page of sheet " << s + 2 << " fitted on sheet " << s + 1;
            }
        }
        EXPECT_EQ(numberRuns(sheets), numbersOf(run.answers.pages)) << "every answer printed";
    });
}

// A page that does not fit at the size asked for goes on to further sheets,
// each headed by the heading and the code with its sheet, and nothing on
// any sheet is smaller than asked.
TEST(TypesetLayout, LargePrintContinuesOnFurtherSheetsAndNeverShrinks) {
    const double asked = 18;
    for (const char* paper : papers)
        for (Operation operation : operations)
            for (int across : {3, 6, 10})
                for (int down : {3, 6, 10}) {
                    const Table t{operation, across, down, paper};
                    SCOPED_TRACE(t.name());
                    BuiltRun run = buildRun({operation, across, down, 1});
                    PageDocument document = documentOf({run.worksheets, run.answers}, paper, asked);
                    std::vector<LaidSheet> sheets = typesetDocument(document, DejaVu);
                    const SheetArea area = areaOf(document.paper);
                    for (const LaidSheet& sheet : sheets) {
                        for (const GlyphRun& glyphs : sheet.runs) EXPECT_GE(glyphs.size, asked);
                        expectNoOverlaps(sheet, area);
                    }
                    EXPECT_EQ(numberRuns(sheets),
                              numbersOf(run.worksheets.pages) + numbersOf(run.answers.pages));
                    std::vector<LaidSheet> worksheetOnly =
                        typesetDocument(documentOf({run.worksheets}, paper, asked), DejaVu);
                    std::string code = run.worksheets.pages[0].code + "-1";
                    for (std::size_t s = 0; s < worksheetOnly.size(); ++s) {
                        std::string expected = worksheetOnly.size() == 1
                                                   ? code
                                                   : code + "  (sheet\u00a0" +
                                                         std::to_string(s + 1) + "\u00a0of\u00a0" +
                                                         std::to_string(worksheetOnly.size()) + ")";
                        std::u32string heads;
                        for (const GlyphRun& glyphs : worksheetOnly[s].runs)
                            if (isHead(glyphs)) heads += glyphs.text + U"|";
                        EXPECT_EQ(heads, U"12-24-2026  Mrs. Brown, class 4|" +
                                             codePointsOf(expected) + U"|");
                    }
                }
}

}  // namespace
