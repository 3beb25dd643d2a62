// The characters a page draws as shapes, looked at as pixels: a sheet is
// written as PDF and drawn by cairo (poppler's pdftocairo) into an image, and
// each shape must stand where it belongs in its cell: box lines reaching the
// cell edges with their one or two strokes, frames joining into closed cells,
// rules and the division bar spanning their cells, blocks filling their part.
#include "render/cell_shapes.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/paper_size.h"
#include "render/pdf_pages.h"
#include "render/sheet_text.h"
#include "shell/platform/child_process.h"
#include "support/pdf_reading.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

constexpr double PixelsPerPoint = 400.0 / 72;
constexpr double Pixel = 1 / PixelsPerPoint;  // in points
const PaperSize Letter{"letter", 612, 792};
// The rows the image needs: the test sheet uses the first 40 lines.
constexpr int ImageLines = 40;

// Where the cells of a sheet stand on the page, in points: the lines fill
// the paper between half-inch margins; the columns are measured from where
// the two letters of the sheet's first line begin.
struct CellGrid {
    double left = 0;
    double top = 36;
    double width = 0;
    double pitch = (Letter.height - 72) / SheetLines;

    double x(double column) const { return left + column * width; }
    double y(double row) const { return top + row * pitch; }
};

// The letters of the first line, in columns 0 and MarkColumn.
constexpr int MarkColumn = 70;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

class PageImage {
  public:
    // The first page of `sheet` (whose first line holds the marks);
    // nothing when a step fails, with `why`.
    static std::optional<PageImage> render(const Sheet& sheet, std::string& why) {
        TempDir dir;
        fs::path pdf = dir / "page.pdf";
        int fd = open(pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        PdfOutcome outcome = writePdf({sheet}, Letter, "", fd);
        close(fd);
        if (outcome.failure != PdfFailure::None) return why = "no PDF", std::nullopt;
        PageImage image;
        if (!image.measureGrid(pdf)) return why = "no marks in the PDF", std::nullopt;
        auto height = static_cast<int>((image.grid.y(ImageLines)) * PixelsPerPoint);
        ChildOutcome drawn =
            runWithInput({"pdftocairo", "-png", "-gray", "-singlefile", "-r",
                          std::to_string(72 * PixelsPerPoint), "-H", std::to_string(height),
                          pdf.string(), (dir / "page").string()},
                         "", 60000);
        if (!drawn.succeeded()) return why = "pdftocairo failed", std::nullopt;
        image.surface_.reset(cairo_image_surface_create_from_png((dir / "page.png").c_str()));
        if (cairo_surface_status(image.surface_.get()) != CAIRO_STATUS_SUCCESS)
            return why = "the image cannot be read", std::nullopt;
        return image;
    }

    // How dark the page is at a point, 0 white to 1 black.
    double darkness(double x, double y) const {
        int column = static_cast<int>(x * PixelsPerPoint),
            row = static_cast<int>(y * PixelsPerPoint);
        cairo_surface_t* s = surface_.get();
        if (column < 0 || row < 0 || column >= cairo_image_surface_get_width(s) ||
            row >= cairo_image_surface_get_height(s))
            return 0;
        const unsigned char* line =
            cairo_image_surface_get_data(s) + row * cairo_image_surface_get_stride(s);
        std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(line)[column];
        return 1 - ((pixel >> 8) & 0xff) / 255.0;
    }
    bool ink(double x, double y) const { return darkness(x, y) > 0.5; }

    // The separate strokes that a straight scan from one point to another
    // crosses, looked at pixel by pixel.
    int strokesAlong(double x0, double y0, double x1, double y1) const {
        int steps =
            static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) * PixelsPerPoint);
        int strokes = 0;
        bool inStroke = false;
        for (int i = 0; i <= steps; ++i) {
            double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
            bool now = ink(x0 + t * (x1 - x0), y0 + t * (y1 - y0));
            strokes += now && !inStroke;
            inStroke = now;
        }
        return strokes;
    }

    // The mean darkness of a rectangle, sampled at every pixel.
    double meanDarkness(double x0, double y0, double x1, double y1) const {
        double sum = 0;
        int samples = 0;
        for (double y = y0; y < y1; y += Pixel)
            for (double x = x0; x < x1; x += Pixel, ++samples) sum += darkness(x, y);
        return samples == 0 ? 0 : sum / samples;
    }

    // The white areas of a rectangle that no path of white pixels joins.
    int whiteAreas(double x0, double y0, double x1, double y1) const;

    CellGrid grid;

  private:
    bool measureGrid(const fs::path& pdf) {
        std::optional<double> first, last;
        for (const PdfWordBox& box : pdfWordBoxes(pdf)) {
            if (box.word == "L") first = box.xMin;
            if (box.word == "R") last = box.xMin;
        }
        if (!first || !last) return false;
        grid.left = *first;
        grid.width = (*last - *first) / MarkColumn;
        return true;
    }

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
};

int PageImage::whiteAreas(double x0, double y0, double x1, double y1) const {
    auto left = static_cast<int>(x0 * PixelsPerPoint), top = static_cast<int>(y0 * PixelsPerPoint);
    int width = static_cast<int>(x1 * PixelsPerPoint) - left;
    int height = static_cast<int>(y1 * PixelsPerPoint) - top;
    std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
    auto white = [&](int x, int y) {
        return !ink((left + x + 0.5) * Pixel, (top + y + 0.5) * Pixel);
    };
    int areas = 0;
    std::vector<std::pair<int, int>> pending;
    for (int start = 0; start < width * height; ++start) {
        if (seen[static_cast<std::size_t>(start)] || !white(start % width, start / width)) continue;
        ++areas;
        seen[static_cast<std::size_t>(start)] = 1;
        pending.push_back({start % width, start / width});
        while (!pending.empty()) {
            auto [x, y] = pending.back();
            pending.pop_back();
            const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (auto [nx, ny] : next) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                auto at = static_cast<std::size_t>(ny * width + nx);
                if (seen[at] || !white(nx, ny)) continue;
                seen[at] = 1;
                pending.push_back({nx, ny});
            }
        }
    }
    return areas;
}

// Every character that cellShape draws with arms, in code order.
std::u32string boxCharacters() {
    std::u32string characters;
    for (char32_t c = U'\u2500'; c <= U'\u257F'; ++c)
        if (std::optional<CellShape> shape = cellShape(c); shape && shape->arms) characters += c;
    return characters;
}

// Lines of the test sheet (from 0).
constexpr int BoxRow = 2;  // the box characters, one in every other cell, two rows
constexpr int FrameRow = 7;
constexpr int RuleRow = 14;  // underline, overline, solid: every other row
constexpr int BarRow = 21;   // the division bar; the problem below it
constexpr int BlockRow = 25;
constexpr int ColumnRow = 28;  // a column of single and of double lines, ten rows
constexpr int ColumnRows = 10;

struct Frame {
    int column;
    std::u32string top, middle, cross, bottom;
    int horizontalStrokes, verticalStrokes;
};

// Two by two cells, in each mix of single and double lines.
const Frame Frames[] = {
    {2, U"┌──┬──┐", U"│  │  │", U"├──┼──┤", U"└──┴──┘", 1, 1},
    {12, U"╔══╦══╗", U"║  ║  ║", U"╠══╬══╣", U"╚══╩══╝", 2, 2},
    {22, U"╒══╤══╕", U"│  │  │", U"╞══╪══╡", U"╘══╧══╛", 2, 1},
    {32, U"╓──╥──╖", U"║  ║  ║", U"╟──╫──╢", U"╙──╨──╜", 1, 2},
};

const std::u32string Rules[] = {U"________", U"░░░░░░░░", U"────────"};
const std::u32string Blocks = U"█▄▀▌▐▒▓";

void put(Sheet& sheet, int row, int column, const std::u32string& text) {
    SheetLine& line = sheet[static_cast<std::size_t>(row)];
    if (line.size() < static_cast<std::size_t>(column) + text.size())
        line.resize(static_cast<std::size_t>(column) + text.size(), U' ');
    line.replace(static_cast<std::size_t>(column), text.size(), text);
}

Sheet testSheet() {
    Sheet sheet(SheetLines);
    put(sheet, 0, 0, U"L");
    put(sheet, 0, MarkColumn, U"R");
    std::u32string boxes = boxCharacters();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        put(sheet, BoxRow + 2 * static_cast<int>(i / 39), 2 + 2 * static_cast<int>(i % 39),
            boxes.substr(i, 1));
    for (const Frame& f : Frames) {
        const std::u32string* lines[] = {&f.top, &f.middle, &f.cross, &f.middle, &f.bottom};
        for (int i = 0; i < 5; ++i) put(sheet, FrameRow + i, f.column, *lines[i]);
    }
    for (int i = 0; i < 3; ++i) put(sheet, RuleRow + 2 * i, 2, Rules[i]);
    // The fourth division layout, as the page layout puts it: the bar from
    // above the bracket to the end of the dividend.
    put(sheet, BarRow, 14, U"_______");
    put(sheet, BarRow + 1, 10, U"2.5 ) 31.75");
    for (std::size_t i = 0; i < Blocks.size(); ++i)
        put(sheet, BlockRow, 2 + 2 * static_cast<int>(i), Blocks.substr(i, 1));
    for (int row = ColumnRow; row < ColumnRow + ColumnRows; ++row) put(sheet, row, 40, U"│ ║");
    return sheet;
}

class CellShapes : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        toolsMissing_ = !pdfToolsAvailable() || !programOnPath("pdftocairo");
        if (!toolsMissing_) image_ = PageImage::render(testSheet(), failure_);
    }
    static void TearDownTestSuite() { image_.reset(); }
    void SetUp() override {
        if (toolsMissing_) GTEST_SKIP() << "pdftocairo and pdftotext (poppler-utils) are missing";
        ASSERT_TRUE(image_) << failure_;
    }
    const PageImage& image() const { return *image_; }
    const CellGrid& grid() const { return image_->grid; }

    // The strokes crossing each edge of a cell, one pixel inside it:
    // left, right, up, down as in BoxArms.
    BoxArms strokesAtEdges(int row, int column) const {
        double x0 = grid().x(column) + Pixel, x1 = grid().x(column + 1) - Pixel;
        double y0 = grid().y(row) + Pixel, y1 = grid().y(row + 1) - Pixel;
        return {image().strokesAlong(x0, y0, x0, y1), image().strokesAlong(x1, y0, x1, y1),
                image().strokesAlong(x0, y0, x1, y0), image().strokesAlong(x0, y1, x1, y1)};
    }

    // The top and bottom of the one stroke a scan down the middle of a cell
    // meets; nothing unless there is exactly one.
    std::optional<std::pair<double, double>> strokeBand(int row, int column) const {
        double x = grid().x(column + 0.5);
        double y0 = grid().y(row), y1 = grid().y(row + 1);
        if (image().strokesAlong(x, y0, x, y1) != 1) return std::nullopt;
        double top = y0;
        while (!image().ink(x, top)) top += Pixel;
        double bottom = top;
        while (image().ink(x, bottom + Pixel)) bottom += Pixel;
        return std::make_pair(top, bottom);
    }

    static inline bool toolsMissing_ = false;
    static inline std::optional<PageImage> image_;
    static inline std::string failure_;
};

std::string codePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

TEST_F(CellShapes, EveryBoxArmReachesItsCellEdgeWithItsStrokes) {
    std::u32string boxes = boxCharacters();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(codePoint(boxes[i]));
        BoxArms arms = *cellShape(boxes[i])->arms;
        BoxArms seen =
            strokesAtEdges(BoxRow + 2 * static_cast<int>(i / 39), 2 + 2 * static_cast<int>(i % 39));
        EXPECT_EQ(seen.left, arms.left);
        EXPECT_EQ(seen.right, arms.right);
        EXPECT_EQ(seen.up, arms.up);
        EXPECT_EQ(seen.down, arms.down);
    }
}

// Across every cell boundary, and through the cells between the joins, a
// frame's lines keep their strokes: neighbours meet stroke to stroke.
TEST_F(CellShapes, FrameLinesRunUnbrokenFromJoinToJoin) {
    for (const Frame& f : Frames) {
        SCOPED_TRACE(std::string("frame at column ") + std::to_string(f.column));
        for (int row : {FrameRow, FrameRow + 2, FrameRow + 4}) {
            double y0 = grid().y(row) + Pixel, y1 = grid().y(row + 1) - Pixel;
            for (double at = f.column + 1; at <= f.column + 6; at += 0.5) {
                // The middle of a join, where the strokes turn, is left to the edges.
                if (std::fmod(at - f.column, 3) == 0.5) continue;
                EXPECT_EQ(image().strokesAlong(grid().x(at), y0, grid().x(at), y1),
                          f.horizontalStrokes)
                    << "row " << row << " at column " << at;
            }
        }
        for (int column : {f.column, f.column + 3, f.column + 6}) {
            double x0 = grid().x(column) + Pixel, x1 = grid().x(column + 1) - Pixel;
            for (double at = FrameRow + 1; at <= FrameRow + 4; at += 0.5) {
                if (std::fmod(at - FrameRow, 2) == 0.5) continue;
                EXPECT_EQ(image().strokesAlong(x0, grid().y(at), x1, grid().y(at)),
                          f.verticalStrokes)
                    << "column " << column << " at row " << at;
            }
        }
    }
}

// With every join closed, white cannot leak from a cell to another: a frame
// of single lines leaves its four cells and the outside; one of double lines
// also the channel between the strokes, which runs through all its joins.
TEST_F(CellShapes, SingleAndDoubleFramesCloseTheirCells) {
    for (const Frame& f : {Frames[0], Frames[1]}) {
        SCOPED_TRACE(std::string("frame at column ") + std::to_string(f.column));
        EXPECT_EQ(image().whiteAreas(grid().x(f.column - 0.5), grid().y(FrameRow - 0.5),
                                     grid().x(f.column + 7.5), grid().y(FrameRow + 5.5)),
                  f.horizontalStrokes == 1 ? 5 : 6);
    }
}

TEST_F(CellShapes, VerticalLinesRunTheirWholeColumn) {
    for (int column : {40, 42}) {
        SCOPED_TRACE("column " + std::to_string(column));
        double x0 = grid().x(column) + Pixel, x1 = grid().x(column + 1) - Pixel;
        for (double at = ColumnRow; at <= ColumnRow + ColumnRows; at += 0.25) {
            double y = std::clamp(grid().y(at), grid().y(ColumnRow) + Pixel,
                                  grid().y(ColumnRow + ColumnRows) - Pixel);
            EXPECT_EQ(image().strokesAlong(x0, y, x1, y), column == 40 ? 1 : 2) << "row " << at;
        }
        // And no further: the lines end at the edges of the first and last cell.
        for (double beyond : {ColumnRow - 0.25, ColumnRow + ColumnRows + 0.25})
            EXPECT_EQ(image().strokesAlong(x0, grid().y(beyond), x1, grid().y(beyond)), 0);
    }
}

// Underline at the foot of its cells, overline at their head, the solid
// rule through their middle; each from the first cell's left edge to the
// last cell's right edge, and no further.
TEST_F(CellShapes, RulesSpanTheirCellsAtTheirHeight) {
    const char* names[] = {"underline", "overline", "solid"};
    const double lowest[] = {0.75, 0, 0.35}, highest[] = {1, 0.25, 0.65};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        int row = RuleRow + 2 * i;
        auto band = strokeBand(row, 2);
        ASSERT_TRUE(band);
        double middle = (band->first + band->second) / 2;
        double height = (middle - grid().y(row)) / grid().pitch;
        EXPECT_GE(height, lowest[i]);
        EXPECT_LE(height, highest[i]);
        EXPECT_EQ(image().strokesAlong(grid().x(2) + Pixel, middle, grid().x(10) - Pixel, middle),
                  1);
        EXPECT_TRUE(image().ink(grid().x(2) + Pixel, middle));
        EXPECT_TRUE(image().ink(grid().x(10) - Pixel, middle));
        EXPECT_FALSE(image().ink(grid().x(1.75), middle));
        EXPECT_FALSE(image().ink(grid().x(10.25), middle));
    }
}

// The bar of a long division starts above the bracket and runs on to the
// end of the dividend, and the bracket stands under it, in its own cell.
// Whether the bracket reaches up to the bar is not checked yet: the font's
// ")" stops about 1.7 pt short of it.
TEST_F(CellShapes, TheDivisionBarCoversTheBracketAndTheDividend) {
    auto bar = strokeBand(BarRow, 14);
    ASSERT_TRUE(bar);
    double y = (bar->first + bar->second) / 2;
    EXPECT_EQ(image().strokesAlong(grid().x(14) + Pixel, y, grid().x(21) - Pixel, y), 1);
    EXPECT_TRUE(image().ink(grid().x(14) + Pixel, y));
    EXPECT_FALSE(image().ink(grid().x(13.75), y));
    EXPECT_TRUE(image().ink(grid().x(21) - Pixel, y));

    double bracketTop = grid().y(BarRow + 2), bracketLeft = grid().x(16), bracketRight = 0;
    for (double x = grid().x(13); x < grid().x(16); x += Pixel)
        for (double row = grid().y(BarRow + 1); row < grid().y(BarRow + 2); row += Pixel)
            if (image().ink(x, row)) {
                bracketTop = std::min(bracketTop, row);
                bracketLeft = std::min(bracketLeft, x);
                bracketRight = std::max(bracketRight, x);
            }
    EXPECT_GT(bracketTop, bar->second) << "the bracket reaches above its bar";
    EXPECT_GE(bracketLeft, grid().x(14));
    EXPECT_LE(bracketRight, grid().x(15));
}

TEST_F(CellShapes, BlocksFillTheirPartOfTheCell) {
    struct Case {
        char32_t block;
        double top, bottom, left, right;  // darkness of each half
    };
    const Case cases[] = {
        {U'█', 1, 1, 1, 1},
        {U'▄', 0, 1, 0.5, 0.5},
        {U'▀', 1, 0, 0.5, 0.5},
        {U'▌', 0.5, 0.5, 1, 0},
        {U'▐', 0.5, 0.5, 0, 1},
        {U'▒', 0.5, 0.5, 0.5, 0.5},
        {U'▓', 0.75, 0.75, 0.75, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(codePoint(c.block));
        auto at = static_cast<int>(Blocks.find(c.block));
        double x0 = grid().x(2 + 2 * at) + Pixel, x1 = grid().x(3 + 2 * at) - Pixel;
        double y0 = grid().y(BlockRow) + Pixel, y1 = grid().y(BlockRow + 1) - Pixel;
        double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        EXPECT_NEAR(image().meanDarkness(x0, y0, x1, ym), c.top, 0.1);
        EXPECT_NEAR(image().meanDarkness(x0, ym, x1, y1), c.bottom, 0.1);
        EXPECT_NEAR(image().meanDarkness(x0, y0, xm, y1), c.left, 0.1);
        EXPECT_NEAR(image().meanDarkness(xm, y0, x1, y1), c.right, 0.1);
    }
}

}  // namespace
