// Typeset pages read back from the PDF as poppler sees them (pdftotext
// -bbox for sizes and places, pdftoppm for pictures), on A4 and Letter, for
// every shape of page from 3 x 3 to 10 x 10 and each operation.
#include "render/typeset_pdf.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "render/pdf_pages.h"
#include "render/sheet_geometry.h"
#include "shell/platform/child_process.h"
#include "shell/platform/pdf_renderer.h"
#include "support/pdf_reading.h"
#include "support/test_app.h"
#include "typeset_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace typesettest;

const Operation operations[] = {Operation::Addition, Operation::Subtraction,
                                Operation::Multiplication, Operation::Division, Operation::Variety};
const char* const papers[] = {"a4", "letter"};

// The canvas exists only to be asked for its metrics, so whatever it writes goes to /dev/null. It
// is a temporary that dies at the end of its statement, before the descriptor under it is closed.
FontMetrics pageFaceMetrics() {
    int fd = open("/dev/null", O_WRONLY);
    FontMetrics metrics = PdfCanvas(fd, *findPaperSize("a4"), "").metrics();
    close(fd);
    return metrics;
}

// Sends the document through encodePageDocument and decodePageDocument before drawing it, so the
// tests here cover that round trip as well as the typesetter. The name is also the file's name,
// and O_TRUNC replaces an earlier PDF: a path returned for the same dir and name holds the pages
// of the latest call.
fs::path typeset(const TempDir& dir, const std::string& name, std::vector<PageModel> parts,
                 const char* paper, double minimumTypeSize = 0) {
    PageDocument document{*findPaperSize(paper), minimumTypeSize, name, std::move(parts)};
    std::string why;
    std::optional<PageDocument> decoded = decodePageDocument(encodePageDocument(document), why);
    EXPECT_TRUE(decoded) << why;
    fs::path pdf = dir / (name + ".pdf");
    int fd = open(pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(writeTypesetPdf(*decoded, fd).failure, PdfFailure::None);
    close(fd);
    return pdf;
}

// The height pdftotext gives a word of digits per point of type size, from
// a text page, whose size is known.
double boxPerPoint(const TempDir& dir, const char* paper) {
    // Ten digits without a blank come back as a single word box, whose height divided by the known
    // type size gives the ratio. If 12 point digits had a box 13.2 high, the ratio would be 1.1,
    // and a box 19.8 high on another sheet would then mean 18 point type.
    fs::path pdf = dir / (std::string("text-") + paper + ".pdf");
    int fd = open(pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    writePdf({{U"0123456789"}}, *findPaperSize(paper), "", fd);
    close(fd);
    std::vector<PdfWordBox> boxes = pdfWordBoxes(pdf);
    EXPECT_EQ(boxes.size(), 1u);
    double height = boxes.empty() ? 0 : boxes[0].yMax - boxes[0].yMin;
    return height / fullPageTypeSize(*findPaperSize(paper), pageFaceMetrics());
}

using Sheets = std::vector<std::vector<PdfWordBox>>;

// Groups the boxes by page, keeping their order within it. A page without words in the middle
// becomes an empty sheet, but one at the end leaves no box and so is not counted.
Sheets sheetsOf(const fs::path& pdf) {
    Sheets sheets;
    for (const PdfWordBox& box : pdfWordBoxes(pdf)) {
        auto page = static_cast<std::size_t>(box.page);
        // Pages count from 1: a box on page 3 grows the list to three sheets and goes into index
        // 2.
        if (page > sheets.size()) sheets.resize(page);
        sheets[page - 1].push_back(box);
    }
    return sheets;
}

// One digit anywhere is enough, so "12.5" counts, but so do the date and the sheet code of a
// heading. Callers that want the problems alone have to drop those words themselves.
bool isNumber(const PdfWordBox& box) {
    return std::any_of(box.word.begin(), box.word.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The words of the problems: all but the heading's and the code's or the
// answer titles'.
std::vector<PdfWordBox> problemWords(const std::vector<PdfWordBox>& sheet) {
    // The raw strings join into one pattern, so each but the last must end with "|". regex_match
    // has to cover the whole word: a code such as 123-4 is dropped, while a number that merely
    // contains one of these forms stays.
    static const std::regex head(R"(\d{3}-\d|12-24-2026|Mrs\.|Brown,|class|\(sheet|of|\d\)|)"
                                 R"(ANSWER|SHEET|Addition|Subtraction|Multiplication|Division|)"
                                 R"(Variety)");
    std::vector<PdfWordBox> words;
    for (const PdfWordBox& box : sheet)
        if (!std::regex_match(box.word, head)) words.push_back(box);
    return words;
}

bool overlap(const PdfWordBox& a, const PdfWordBox& b) {
    // Boxes that only touch are not an overlap. With a ending at 100.005 and b starting at 100,
    // the test 100 < 99.995 fails and the two count as apart.
    const double e = 0.01;
    return a.xMin < b.xMax - e && b.xMin < a.xMax - e && a.yMin < b.yMax - e && b.yMin < a.yMax - e;
}

// Where a word's mark stands: the left edge of its cell, characters being
// one advance apiece.
double markX(const PdfWordBox& box, char mark) {
    // The mark must be in the word, which callers check first, as the result of find is used
    // unchecked. For "12.5" between x 100 and 124 a cell is 6 wide and the point has index 2, so
    // the result is 112.
    std::size_t at = box.word.find(mark);
    double cell = (box.xMax - box.xMin) / static_cast<double>(box.word.size());
    return box.xMin + static_cast<double>(at) * cell;
}

// The sign nearest left of a word on its line.
std::string signBefore(const std::vector<PdfWordBox>& words, const PdfWordBox& number) {
    // Stays null when no sign stands to the left on the same line, which gives an empty string. Of
    // several signs the one with the greatest right edge wins, so a problem further left on the
    // row does not lend its sign.
    const PdfWordBox* sign = nullptr;
    for (const PdfWordBox& box : words)
        if ((box.word == "+" || box.word == "-" || box.word == "x") &&
            std::abs(box.yMin - number.yMin) < 0.1 && box.xMax <= number.xMin &&
            (!sign || box.xMax > sign->xMax))
            sign = &box;
    return sign ? sign->word : "";
}

// Every number on a line of problems stands over one on the line below it
// (the next line of its problem), with their marks at one x or, in
// multiplication (the default position), their right edges.
void expectStackedNumbersAligned(const std::vector<PdfWordBox>& words, char mark,
                                 double lineHeight) {
    for (const PdfWordBox& upper : words) {
        if (!isNumber(upper) || upper.word.find(mark) == std::string::npos) continue;
        const PdfWordBox* below = nullptr;
        for (const PdfWordBox& lower : words) {
            // y grows downwards, so a positive drop means lower on the sheet. With a line height
            // of 20, only numbers 10 to 30 below that also overlap the upper one sideways are
            // taken as its next line, which keeps out words on its own line and those two lines
            // down.
            double drop = lower.yMin - upper.yMin;
            bool under = lower.xMin < upper.xMax && upper.xMin < lower.xMax;
            if (isNumber(lower) && under && drop > lineHeight * 0.5 && drop < lineHeight * 1.5)
                below = &lower;
        }
        // A number with nothing under it, or with a whole number under it, has no pair of marks to
        // compare and is passed over.
        if (!below || below->word.find(mark) == std::string::npos) continue;
        // The tolerance is a tenth of a character's width, so it grows and shrinks with the type
        // size of the sheet.
        double cell = (upper.xMax - upper.xMin) / static_cast<double>(upper.word.size());
        // The sign is looked for beside the lower number, since it stands on that line of the
        // problem and not on the upper one.
        if (signBefore(words, *below) == "x")
            EXPECT_NEAR(upper.xMax, below->xMax, cell / 10)
                << upper.word << " over " << below->word;
        else
            EXPECT_NEAR(markX(upper, mark), markX(*below, mark), cell / 10)
                << upper.word << " over " << below->word;
    }
}

struct Shape {
    int across;
    int down;
};

// Gives 64 shapes with the count down changing fastest. The order matters, because the first test
// finds a sheet's shape by its index: index 9 is 1 x 8 + 1, hence 4 across and 4 down.
std::vector<Shape> everyShape() {
    std::vector<Shape> shapes;
    for (int across = 3; across <= 10; ++across)
        for (int down = 3; down <= 10; ++down) shapes.push_back({across, down});
    return shapes;
}

class TypesetPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine without the tools
        // reports skipped tests and not failures.
        if (!pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    }
    TempDir dir;
};

TEST_F(TypesetPdf, EveryShapeReadsBackLargerThanTheTextPageAlignedAndApart) {
    for (const char* paper : papers) {
        const double perPoint = boxPerPoint(dir, paper);
        // The type size of a full text page is the least that a problem's number may have. The
        // comparison below allows a thousandth less, for rounding in the coordinates read back.
        const double floor = fullPageTypeSize(*findPaperSize(paper), pageFaceMetrics());
        const SheetArea area = areaOf(*findPaperSize(paper));
        for (Operation operation : operations) {
            PageModel pages{std::string(operationName(operation)), {}};
            for (const Shape& shape : everyShape()) {
                BuiltRun run = buildRun({operation, shape.across, shape.down, 1});
                // Just the first worksheet page of each run is kept, so that all shapes share one
                // PDF and page s belongs to shape s.
                pages.pages.push_back(run.worksheets.pages[0]);
            }
            Sheets sheets = sheetsOf(typeset(dir, "table", {pages}, paper));
            // Has to stop the test: were a page spread over two sheets or left out, each later
            // sheet would be judged under the wrong shape.
            ASSERT_EQ(sheets.size(), pages.pages.size());
            for (std::size_t s = 0; s < sheets.size(); ++s) {
                SCOPED_TRACE(std::string(paper) + " " + std::string(operationName(operation)) +
                             " " + std::to_string(everyShape()[s].across) + "x" +
                             std::to_string(everyShape()[s].down));
                std::vector<PdfWordBox> words = problemWords(sheets[s]);
                ASSERT_FALSE(words.empty());
                double left = 1e9, right = 0, top = 1e9, bottom = 0, size = 0;
                for (const PdfWordBox& box : words) {
                    left = std::min(left, box.xMin), right = std::max(right, box.xMax);
                    top = std::min(top, box.yMin), bottom = std::max(bottom, box.yMax);
                    if (isNumber(box)) {
                        // Turns the box height back into a type size. The value of the last number
                        // outlives the loop and sets the line height for the alignment check,
                        // which therefore takes the numbers of a sheet to be of one size.
                        size = (box.yMax - box.yMin) / perPoint;
                        EXPECT_GE(size, floor * 0.999) << box.word;
                    }
                }
                // The problems must fill nine tenths of the area in one direction at least,
                // whichever limits the type size. A page short in both could have been set larger.
                EXPECT_TRUE(right - left >= 0.9 * area.width || bottom - top >= 0.9 * area.height)
                    << (right - left) / area.width << " x " << (bottom - top) / area.height;
                // Looks at the whole sheet, heading included, and at each pair once.
                for (std::size_t i = 0; i < sheets[s].size(); ++i)
                    for (std::size_t j = i + 1; j < sheets[s].size(); ++j)
                        EXPECT_FALSE(overlap(sheets[s][i], sheets[s][j]))
                            << sheets[s][i].word << " and " << sheets[s][j].word;
                expectStackedNumbersAligned(words, '.', typesetting::LineSpacing * size);
            }
        }
    }
}

// The lines of answers of a sheet's pages: the tops of their words, page by
// page, a page beginning at each title.
std::vector<std::vector<double>> answerRows(const std::vector<PdfWordBox>& sheet) {
    std::vector<std::vector<double>> pages;
    for (const PdfWordBox& box : sheet) {
        // Relies on the word order of the PDF: numbers before the first title are dropped, and
        // those after a title belong to its page until the next title comes.
        if (box.word == "ANSWER") pages.emplace_back();
        if (pages.empty() || !isNumber(box) ||
            std::regex_match(box.word, std::regex(R"(\d{3}-\d)")))
            continue;
        // Words whose tops differ by less than 0.1 are on one line and add a single entry, so the
        // length of the list is the number of lines.
        std::vector<double>& rows = pages.back();
        if (std::none_of(rows.begin(), rows.end(),
                         [&](double y) { return std::abs(y - box.yMin) < 0.1; }))
            rows.push_back(box.yMin);
    }
    return pages;
}

// An answer page goes on a new sheet only when it does not fit below the
// pages before it: measured from the sheets, the first page of every sheet
// but the first needs more room than the sheet before it has left.
TEST_F(TypesetPdf, AnswerPagesTakeTheFewestSheets) {
    const Shape shapes[] = {{3, 3}, {4, 5}, {6, 8}, {10, 10}};
    for (const char* paper : papers) {
        const SheetArea area = areaOf(*findPaperSize(paper));
        for (Operation operation : operations)
            for (const Shape& shape : shapes) {
                SCOPED_TRACE(std::string(paper) + " " + std::string(operationName(operation)) +
                             " " + std::to_string(shape.across) + "x" + std::to_string(shape.down));
                BuiltRun run = buildRun({operation, shape.across, shape.down, 5});
                Sheets sheets = sheetsOf(typeset(dir, "answers", {run.answers}, paper));
                ASSERT_FALSE(sheets.empty());
                std::size_t pages = 0;
                for (std::size_t s = 0; s < sheets.size(); ++s) {
                    auto rows = answerRows(sheets[s]);
                    pages += rows.size();
                    ASSERT_FALSE(rows.empty());
                    // Also guards the indexing below, since the smallest shape has three rows and
                    // so rows[0][1] exists.
                    ASSERT_GE(rows[0].size(), static_cast<std::size_t>(shape.down));
                    // Neighbouring rows are one line plus its gap apart. Were AnswerRowGap 0.5,
                    // rows 18 apart would mean a line height of 12.
                    const double lineHeight =
                        (rows[0][1] - rows[0][0]) / (1 + typesetting::AnswerRowGap);
                    // A page's first line begins at the top of the area.
                    double titleTop = 1e9;
                    for (const PdfWordBox& box : sheets[s])
                        if (box.word == "ANSWER") titleTop = std::min(titleTop, box.yMin);
                    // The distance from the top of a line to the top of the box read back for its
                    // words. Taking it from a box's yMin gives the top of the line itself.
                    const double offset = titleTop - area.top;
                    if (s == 0) continue;
                    auto before = answerRows(sheets[s - 1]);
                    ASSERT_FALSE(before.empty() || before.back().empty());
                    // A place on the sheet, not a height: the foot of the last line on the sheet
                    // before. In an area with top 36 and height 720, a foot at 600 leaves 156.
                    double used = before.back().back() - offset + lineHeight;
                    // The height of this sheet's first page, from the area's top to the foot of
                    // its last line, plus the gap that would part it from the page above. In the
                    // example it must exceed 156, less 0.01 for rounding, or the page would have
                    // fitted there.
                    double needed = rows[0].back() - offset + lineHeight - area.top +
                                    typesetting::AnswerPageGap * lineHeight;
                    EXPECT_GT(needed, area.top + area.height - used - 0.01)
                        << "sheet " << s + 1 << "'s first page fitted on sheet " << s;
                }
                // The new sheets must neither lose an answer page nor repeat one: each of the
                // run's five pages shows one title.
                EXPECT_EQ(pages, 5u);
            }
    }
}

TEST_F(TypesetPdf, LargePrintHoldsOnEverySheet) {
    const double asked = 18;
    const Shape shapes[] = {{6, 8}, {10, 10}};
    for (const char* paper : papers) {
        const double perPoint = boxPerPoint(dir, paper);
        for (Operation operation : operations)
            for (const Shape& shape : shapes) {
                SCOPED_TRACE(std::string(paper) + " " + std::string(operationName(operation)));
                BuiltRun run = buildRun({operation, shape.across, shape.down, 2});
                Sheets sheets =
                    sheetsOf(typeset(dir, "large", {run.worksheets, run.answers}, paper, asked));
                // Headings, codes and titles are held to the asked size too, not the numbers
                // alone.
                for (const auto& sheet : sheets)
                    for (const PdfWordBox& box : sheet)
                        EXPECT_GE((box.yMax - box.yMin) / perPoint, asked * 0.999) << box.word;
            }
    }
}

// The same run with a decimal comma: the same words in the same places, the
// comma standing where the point stood.
TEST_F(TypesetPdf, CommaPagesMatchPointPagesButForTheMark) {
    for (Operation operation : operations) {
        SCOPED_TRACE(std::string(operationName(operation)));
        PrintSettings comma;
        comma.decimalMark = ',';
        BuiltRun points = buildRun({operation, 5, 6, 2});
        // Both runs use the default seed of buildRun, so they draw the same problems and the words
        // can be compared one by one.
        BuiltRun commas = buildRun({operation, 5, 6, 2, comma});
        Sheets pointSheets =
            sheetsOf(typeset(dir, "points", {points.worksheets, points.answers}, "a4"));
        Sheets commaSheets =
            sheetsOf(typeset(dir, "commas", {commas.worksheets, commas.answers}, "a4"));
        ASSERT_EQ(pointSheets.size(), commaSheets.size());
        std::size_t marks = 0;
        for (std::size_t s = 0; s < pointSheets.size(); ++s) {
            ASSERT_EQ(pointSheets[s].size(), commaSheets[s].size());
            for (std::size_t w = 0; w < pointSheets[s].size(); ++w) {
                PdfWordBox point = pointSheets[s][w], withComma = commaSheets[s][w];
                // Only words with digits are changed back. The heading's "Brown," has a comma of
                // its own on both sets of pages, and turning it into a point would make equal
                // words differ.
                if (isNumber(withComma)) {
                    marks += static_cast<std::size_t>(
                        std::count(withComma.word.begin(), withComma.word.end(), ','));
                    std::replace(withComma.word.begin(), withComma.word.end(), ',', '.');
                }
                EXPECT_EQ(withComma.word, point.word);
                EXPECT_NEAR(withComma.xMin, point.xMin, 0.01);
                EXPECT_NEAR(withComma.yMin, point.yMin, 0.01);
            }
        }
        // The run has 5 x 6 x 2 = 60 problems, so this asks for more than one comma per problem on
        // average, and fails if the loops above had little to compare.
        EXPECT_GT(marks, 60u) << "every number has its comma";
    }
}

// A sheet as pdftoppm draws it, dark where there is ink.
class SheetPicture {
  public:
    // Must agree with the resolution given to pdftoppm below: at 300 dots per inch a point 72 from
    // the left edge lies at pixel 300.
    static constexpr double Scale = 300.0 / 72;  // pixels per point

    SheetPicture(const TempDir& dir, const fs::path& pdf) {
        fs::path prefix = dir / "picture";
        // Draws the first page alone. With -singlefile the output is exactly the prefix plus
        // ".png", without a page number, which is the name opened below.
        ChildOutcome drawn = runWithInput({"pdftoppm", "-png", "-gray", "-r", "300", "-f", "1",
                                           "-l", "1", "-singlefile", pdf.string(), prefix.string()},
                                          "", 60000);
        EXPECT_TRUE(drawn.succeeded());
        surface_.reset(cairo_image_surface_create_from_png((prefix.string() + ".png").c_str()));
    }
    // Cairo answers a missing or unreadable PNG with a surface in an error state, not with null,
    // so the status has to be asked before the pixels are used.
    bool drawn() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }

    bool ink(int x, int y) const {
        cairo_surface_t* s = surface_.get();
        if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) ||
            y >= cairo_image_surface_get_height(s))
            return false;
        // The stride is in bytes, so the row is found on the byte pointer before it is read as
        // 32-bit pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        // The picture is gray, so its colour channels are equal and one of them, here the green,
        // tells the brightness. Darker than the middle counts as ink.
        return ((reinterpret_cast<const std::uint32_t*>(row)[x] >> 8) & 0xff) < 128;
    }
    // Searches 5 x 5 pixels, about half a point each way, because turning points into whole pixels
    // may miss a thin line by a pixel or so.
    bool inkNear(Point at) const {
        int x = static_cast<int>(at.x * Scale), y = static_cast<int>(at.y * Scale);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (ink(x + dx, y + dy)) return true;
        return false;
    }
    // Whether ink joins `from` to `to` without leaving the box around them.
    bool joined(Point from, Point to) const {
        auto pixel = [](Point p) {
            return std::pair{static_cast<int>(p.x * Scale), static_cast<int>(p.y * Scale)};
        };
        auto [x0, y0] = pixel(from);
        auto [x1, y1] = pixel(to);
        // The box has a margin of 20 pixels, about 4.8 points, to hold the width of the strokes.
        // Without the limit, a detour through other ink on the sheet could pass for a join.
        const int left = std::min(x0, x1) - 20, right = std::max(x0, x1) + 20;
        const int top = std::min(y0, y1) - 20, bottom = std::max(y0, y1) + 20;
        std::vector<std::pair<int, int>> pending{{x0, y0}};
        std::set<std::pair<int, int>> seen{{x0, y0}};
        // A flood fill with a stack: it spreads from the first pixel over connected ink until it
        // comes within 2 pixels of the target. Running out of pixels means that there is a break.
        while (!pending.empty()) {
            auto [x, y] = pending.back();
            pending.pop_back();
            if (std::abs(x - x1) <= 2 && std::abs(y - y1) <= 2) return true;
            // Steps go sideways, up and down only, so pixels that touch just at a corner do not
            // join. A pixel is entered in `seen` before it is stacked, hence is visited once and
            // the search ends.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                std::pair next{x + dx, y + dy};
                if (next.first < left || next.first > right || next.second < top ||
                    next.second > bottom || !ink(next.first, next.second) ||
                    !seen.insert(next).second)
                    continue;
                pending.push_back(next);
            }
        }
        return false;
    }

  private:
    struct Free {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    std::unique_ptr<cairo_surface_t, Free> surface_;
};

// The division bracket, a stroke from its bar down past the dividend's
// baseline, drawn so that the ink of the bar runs on into it unbroken.
TEST_F(TypesetPdf, TheBracketMeetsTheBarAndReachesBelowTheDividend) {
    for (int layout : {1, 3, 5}) {
        SCOPED_TRACE("division layout " + std::to_string(layout));
        PrintSettings settings;
        settings.divisionLayout = layout;
        BuiltRun run = buildRun({Operation::Division, 4, 5, 1, settings});
        PageDocument document{*findPaperSize("a4"), 0, "", {run.worksheets}};
        std::string why;
        // The layout is worked out here as well as in the PDF, because it gives the exact ends of
        // the strokes in points. The picture drawn later from the same worksheets is then examined
        // at those places.
        std::vector<LaidSheet> laid = typesetDocument(
            *decodePageDocument(encodePageDocument(document), why), pageFaceMetrics());
        ASSERT_FALSE(laid.empty());
        const Stroke* bracket = nullptr;
        const Stroke* bar = nullptr;
        // The first stroke that is not level is taken as the bracket. The bar is then the level
        // stroke that starts at the same point.
        for (const Stroke& stroke : laid[0].strokes)
            if (!bracket && stroke.from.y != stroke.to.y) bracket = &stroke;
        ASSERT_TRUE(bracket);
        for (const Stroke& stroke : laid[0].strokes)
            if (stroke.from.y == stroke.to.y && std::abs(stroke.from.x - bracket->from.x) < 1e-9 &&
                std::abs(stroke.from.y - bracket->from.y) < 1e-9)
                bar = &stroke;
        ASSERT_TRUE(bar) << "a bar begins where the bracket does";
        // The dividend: the run under the bar, on the bracket's line.
        double baseline = 0;
        // The search goes one type size past the bracket's foot, so a dividend standing too low is
        // still found and the comparison below fails with its own message.
        for (const GlyphRun& glyphs : laid[0].runs)
            if (glyphs.x > bracket->from.x && glyphs.x < bar->to.x &&
                glyphs.baseline > bracket->from.y && glyphs.baseline < bracket->to.y + glyphs.size)
                baseline = glyphs.baseline;
        ASSERT_GT(baseline, 0) << "a dividend under the bar";
        EXPECT_GT(bracket->to.y, baseline) << "the bracket reaches below the dividend's baseline";

        SheetPicture picture(dir, typeset(dir, "division", {run.worksheets}, "a4"));
        ASSERT_TRUE(picture.drawn());
        Point middle{(bar->from.x + bar->to.x) / 2, bar->from.y};
        EXPECT_TRUE(picture.inkNear(middle)) << "the bar is drawn";
        EXPECT_TRUE(picture.inkNear(bracket->to)) << "the bracket is drawn to its foot";
        // Starts at the far end of the bar, so the path has to run along the whole bar, round the
        // corner and down to the foot.
        EXPECT_TRUE(picture.joined(bar->to, bracket->to)) << "bar and bracket are one stroke";
    }
}

}  // namespace
