/*
 * Typesets answer pages onto sheets at one common type size. answersOf turns printed pages into
 * titles and bands, piecesOf cuts a page into pieces that fit a sheet, and flow stacks the pieces.
 * typeSizeOf runs flow at trial sizes to find the size, then answerSheets runs it once more and
 * placePiece draws the plan. Planning and drawing must keep the same line heights and gaps, or
 * rows would land outside the space reckoned for them.
 */
#include "render/answer_sheets.h"

#include <algorithm>

#include "render/sheet_drawing.h"
#include "render/utf8_text.h"

namespace {

struct AnswerPage {
    std::u32string title;
    std::vector<Band> bands;
};

// One page's share of a sheet: its title, the rows of answers it holds, and
// where it begins.
struct PagePiece {
    // Points into the caller's vector of pages, which has to outlive the plan and stay unchanged.
    const AnswerPage* page = nullptr;
    std::u32string title;
    std::vector<BandPart> parts;
    double top = 0;
};

using SheetPlan = std::vector<PagePiece>;

double titleHeight(const std::u32string& title, const Typeface& face, const SheetArea& area) {
    auto lines = static_cast<double>(wrapped(title, face.charsIn(area.width)).size());
    // Half a line stays free below the title: one wrapped onto two lines takes 2.5 line heights.
    return (lines + 0.5) * face.lineHeight();
}

double rowHeight(const BandPart& part, const Typeface& face) {
    return part.band->lines * face.lineHeight();
}

// Rows from `first` to `last` one below the other.
double rowsHeight(std::vector<BandPart>::const_iterator first,
                  std::vector<BandPart>::const_iterator last, const Typeface& face) {
    double height = 0;
    // Gaps count between rows, not after the last: three rows have two.
    for (auto part = first; part != last; ++part)
        height += rowHeight(*part, face) +
                  (part == first ? 0 : typesetting::AnswerRowGap * face.lineHeight());
    return height;
}

double pieceHeight(const PagePiece& piece, const Typeface& face, const SheetArea& area) {
    return titleHeight(piece.title, face, area) +
           rowsHeight(piece.parts.begin(), piece.parts.end(), face);
}

// The page in pieces that each fit an empty sheet: one piece when it fits
// whole, else its rows shared out under titles with their sheet notes.
std::vector<PagePiece> piecesOf(const AnswerPage& page, const Typeface& face,
                                const SheetArea& area) {
    std::vector<BandPart> parts = partsOf(page.bands, acrossOnSheet(page.bands, face, area.width));
    PagePiece whole{&page, page.title, parts, 0};
    // The small allowance absorbs rounding in the sums, so a page that fills the sheet exactly is
    // not split.
    if (pieceHeight(whole, face, area) <= area.height + 1e-6) return {whole};
    // The number of pieces is not known yet, so room is left for a note with two-digit numbers; a
    // shorter note then needs no more title lines than reckoned.
    double room = area.height - titleHeight(page.title + sheetNote(9, 10), face, area);
    std::vector<std::vector<BandPart>> shares(1);
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        // Rows are dealt in order, so the current share is the run just before `part`: with 3 rows
        // in it and `part` at index 5, it begins at index 2.
        auto from = part - static_cast<std::ptrdiff_t>(shares.back().size());
        // An empty share takes its row whatever the height, so no share stays empty.
        if (!shares.back().empty() && rowsHeight(from, part + 1, face) > room + 1e-6)
            shares.emplace_back();
        shares.back().push_back(*part);
    }
    std::vector<PagePiece> pieces;
    for (std::size_t i = 0; i < shares.size(); ++i)
        pieces.push_back({&page, page.title + sheetNote(i, shares.size()), shares[i], 0});
    return pieces;
}

// The pages in order, each on the sheet being filled when it fits there.
std::vector<SheetPlan> flow(const std::vector<AnswerPage>& pages, const Typeface& face,
                            const SheetArea& area) {
    std::vector<SheetPlan> sheets;
    double y = 0;
    for (const AnswerPage& page : pages)
        for (PagePiece piece : piecesOf(page, face, area)) {
            double gap = typesetting::AnswerPageGap * face.lineHeight();
            double height = pieceHeight(piece, face, area);
            bool fits = !sheets.empty() && y + gap + height <= area.top + area.height + 1e-6;
            // A title that differs from the page's carries a sheet note, so the piece belongs to a
            // split page and opens a sheet of its own. The next page may still follow below the
            // last such piece, since y stands at its end.
            if (!fits || piece.title != page.title) {
                sheets.emplace_back();
                y = area.top;
                gap = 0;
            }
            piece.top = y + gap;
            y = piece.top + height;
            sheets.back().push_back(std::move(piece));
        }
    return sheets;
}

std::vector<AnswerPage> answersOf(const std::vector<PrintedPage>& printed) {
    std::vector<AnswerPage> pages;
    pages.reserve(printed.size());
    for (const PrintedPage& page : printed)
        pages.push_back({codePointsOf(page.heading), bandsOf(page)});
    return pages;
}

// Whether a size can work at all: one column must fit across, and the tallest row must fit under a
// title with its note. This is what lets piecesOf put a single row in a share without measuring
// it.
bool fitsAtAll(const std::vector<AnswerPage>& pages, const Typeface& face, const SheetArea& area) {
    for (const AnswerPage& page : pages) {
        if (mostAcross(page.bands, face, area.width, typesetting::LeastGap) < 1) return false;
        double room = area.height - titleHeight(page.title + sheetNote(9, 10), face, area);
        for (const Band& band : page.bands)
            if (band.lines * face.lineHeight() > room + 1e-6) return false;
    }
    return true;
}

double typeSizeOf(const std::vector<AnswerPage>& pages, const TypesetRequest& request) {
    const SheetArea area = areaOf(request.paper);
    auto face = [&](double size) { return Typeface{request.metrics, size}; };
    double floor = leastTypeSize(request);
    // The search reaches past LargestChosen when the request's own least size is larger.
    double possible = largestSize(1, std::max(floor, typesetting::LargestChosen),
                                  [&](double size) { return fitsAtAll(pages, face(size), area); });
    // When even the least size is too big, the possible one replaces it: a floor of 10 with 8
    // possible gives 8 for both ends of the last search.
    double least = std::min(floor, possible);
    // The sheet count at the least size is the mark that larger sizes must not exceed.
    std::size_t fewest = flow(pages, face(least), area).size();
    return largestSize(least, std::min(std::max(typesetting::LargestChosen, least), possible),
                       [&](double size) { return flow(pages, face(size), area).size() <= fewest; });
}

void placePiece(LaidSheet& sheet, const PagePiece& piece, const Typeface& face,
                const SheetArea& area) {
    double y = piece.top;
    for (const std::u32string& line : wrapped(piece.title, face.charsIn(area.width))) {
        placeText(sheet, line, area.left, y, face);
        y += face.lineHeight();
    }
    y += 0.5 * face.lineHeight();
    const std::vector<Band>& bands = piece.page->bands;
    // Columns come from the whole page's bands, not the piece's, so the pieces of a split page
    // line up alike and match the parts that piecesOf made.
    const Columns columns = columnsOf(bands, acrossOnSheet(bands, face, area.width));
    const std::vector<double> lefts = columnLefts(columns, face, area);
    for (const BandPart& part : piece.parts) {
        placeBandPart(sheet, part, columns, lefts, y, face);
        y += rowHeight(part, face) + typesetting::AnswerRowGap * face.lineHeight();
    }
}

}  // namespace

// The size answerSheets would use for the same pages and request, found without laying out a
// sheet.
double answerTypeSize(const std::vector<PrintedPage>& pages, const TypesetRequest& request) {
    return typeSizeOf(answersOf(pages), request);
}

std::vector<LaidSheet> answerSheets(const std::vector<PrintedPage>& printed,
                                    const TypesetRequest& request) {
    const std::vector<AnswerPage> pages = answersOf(printed);
    const SheetArea area = areaOf(request.paper);
    const Typeface face{request.metrics, typeSizeOf(pages, request)};
    std::vector<LaidSheet> sheets;
    for (const SheetPlan& plan : flow(pages, face, area)) {
        LaidSheet sheet{face.size, {}, {}};
        for (const PagePiece& piece : plan) placePiece(sheet, piece, face, area);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}
