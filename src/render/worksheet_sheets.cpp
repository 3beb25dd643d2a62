/*
 * Chooses the type size of a worksheet page and lays out its heading, code and bands of problems
 * on as many sheets as that size needs. The page is first turned into code points and bands, from
 * which both measuring and placing work. The size is settled first, then the columns, then the
 * split into sheets, and last the spare room below the rows, each step resting on the one before.
 * The size search, the split and the placing share headHeight and partHeight, so what was measured
 * as fitting also fits when placed.
 */
#include "render/worksheet_sheets.h"

#include <algorithm>

#include "render/sheet_drawing.h"
#include "render/utf8_text.h"

namespace {

struct WorksheetPage {
    std::u32string heading;
    std::u32string code;  // "417-1"
    std::vector<Band> bands;
};

WorksheetPage worksheetOf(const PrintedPage& page) {
    return {codePointsOf(page.heading),
            codePointsOf(page.code) + U"-" + codePointsOf(std::to_string(page.number)),
            bandsOf(page)};
}

std::u32string codeLine(const WorksheetPage& page, std::size_t sheet, std::size_t sheets) {
    return sheets == 1 ? page.code : page.code + sheetNote(sheet, sheets);
}

// The heading's lines, the code's (room kept for the note of a page on
// several sheets) and one line's gap before the problems.
double headHeight(const WorksheetPage& page, const Typeface& face, const SheetArea& area) {
    int columns = face.charsIn(area.width);
    // The note is measured for index 9 of 10 whatever the real count, because that count is itself
    // worked out from the height left below this head.
    std::size_t lines =
        wrapped(page.heading, columns).size() + wrapped(codeLine(page, 9, 10), columns).size() + 1;
    return static_cast<double>(lines) * face.lineHeight();
}

// The least height of a row: the lines of its band plus WorkLines to work in. Spare room is added
// only when the row is placed.
double partHeight(const BandPart& part, const Typeface& face) {
    return (part.band->lines + typesetting::WorkLines) * face.lineHeight();
}

// The parts each sheet holds, filled in order.
std::vector<std::vector<BandPart>> sheetsOf(const std::vector<BandPart>& parts, double room,
                                            const Typeface& face) {
    // Starting with one empty sheet means a page without parts still gets a sheet for its heading
    // and code.
    std::vector<std::vector<BandPart>> sheets(1);
    double used = 0;
    for (const BandPart& part : parts) {
        double height = partHeight(part, face);
        // With room for 100, parts of 40 go two to a sheet, since a third would need 120. A part
        // taller than the room still goes on an empty sheet, so no sheet is left blank before it.
        // The small tolerance keeps rounding in the sums from pushing out an exact fit.
        if (!sheets.back().empty() && used + height > room + 1e-6) {
            sheets.emplace_back();
            used = 0;
        }
        sheets.back().push_back(part);
        used += height;
    }
    return sheets;
}

bool fitsOneSheet(const WorksheetPage& page, const Typeface& face, const SheetArea& area) {
    int problems = mostProblemsInABand(page.bands);
    // The fullest band must fit side by side at the ordinary gap; a page without problems still
    // needs the width of one.
    if (mostAcross(page.bands, face, area.width, typesetting::ProblemGap) < std::max(problems, 1))
        return false;
    double height = headHeight(page, face, area);
    for (const BandPart& part : partsOf(page.bands, problems)) height += partHeight(part, face);
    return height <= area.height + 1e-6;
}

// Whether one problem fits across and one row of them down: below that
// size the page can be set at all.
bool fitsAtAll(const WorksheetPage& page, const Typeface& face, const SheetArea& area) {
    if (mostAcross(page.bands, face, area.width, typesetting::LeastGap) < 1) return false;
    // Stays 0 for a page without bands, which then needs room for its head alone.
    double tallest = 0;
    for (const Band& band : page.bands)
        tallest = std::max(tallest, (band.lines + typesetting::WorkLines) * face.lineHeight());
    return headHeight(page, face, area) + tallest <= area.height + 1e-6;
}

double typeSizeOf(const WorksheetPage& page, const TypesetRequest& request) {
    const SheetArea area = areaOf(request.paper);
    auto face = [&](double size) { return Typeface{request.metrics, size}; };
    double chosen = largestSize(1, typesetting::LargestChosen,
                                [&](double size) { return fitsOneSheet(page, face(size), area); });
    double floor = leastTypeSize(request);
    // Searching beyond the larger of the two sizes would be pointless, as the result never exceeds
    // it.
    double possible = largestSize(1, std::max(floor, chosen),
                                  [&](double size) { return fitsAtAll(page, face(size), area); });
    // The least size overrides a smaller one-sheet size, but what can be set at all overrides
    // both: chosen 8 and floor 10 give 10, or 9 when `possible` is 9.
    return std::min(std::max(chosen, floor), possible);
}

// The extra room to work below every row: what the fullest sheet leaves,
// shared among its rows, so that rows stand alike on every sheet.
double extraRoom(const std::vector<std::vector<BandPart>>& sheets, double room,
                 const Typeface& face) {
    double extra = room;
    for (const std::vector<BandPart>& parts : sheets) {
        double used = 0;
        for (const BandPart& part : parts) used += partHeight(part, face);
        auto rows = static_cast<double>(std::max<std::size_t>(parts.size(), 1));
        // With room for 300, three rows using 240 leave 20 each and one row using 80 leaves 220,
        // so 20 is taken. Counting at least one row avoids dividing by zero on an empty sheet.
        extra = std::min(extra, (room - used) / rows);
    }
    // An overfull sheet gives a negative share; cutting it to 0 keeps rows from moving up into
    // each other.
    return std::max(extra, 0.0);
}

// The heading and the code from the top of the sheet.
void placeHead(LaidSheet& sheet, const WorksheetPage& page, std::size_t index, std::size_t count,
               const Typeface& face, const SheetArea& area) {
    double y = area.top;
    int columns = face.charsIn(area.width);
    for (const std::u32string& line : wrapped(page.heading, columns)) {
        placeText(sheet, line, area.left, y, face);
        y += face.lineHeight();
    }
    for (const std::u32string& line : wrapped(codeLine(page, index, count), columns)) {
        placeText(sheet, line, area.left, y, face);
        y += face.lineHeight();
    }
}

}  // namespace

double worksheetTypeSize(const PrintedPage& page, const TypesetRequest& request) {
    return typeSizeOf(worksheetOf(page), request);
}

std::vector<LaidSheet> worksheetSheets(const PrintedPage& printed, const TypesetRequest& request) {
    const WorksheetPage page = worksheetOf(printed);
    const SheetArea area = areaOf(request.paper);
    const Typeface face{request.metrics, typeSizeOf(page, request)};
    // Worked out once from all the bands, so the columns stand in the same places on every sheet.
    const Columns columns = columnsOf(page.bands, acrossOnSheet(page.bands, face, area.width));
    const std::vector<double> lefts = columnLefts(columns, face, area);
    const double head = headHeight(page, face, area);
    const auto parts = sheetsOf(partsOf(page.bands, columns.across), area.height - head, face);
    const double extra = extraRoom(parts, area.height - head, face);
    std::vector<LaidSheet> sheets;
    for (std::size_t s = 0; s < parts.size(); ++s) {
        LaidSheet sheet{face.size, {}, {}};
        placeHead(sheet, page, s, parts.size(), face, area);
        // Problems start below the reserved head, even where the real code line wraps to fewer
        // lines than were measured.
        double y = area.top + head;
        for (const BandPart& part : parts[s]) {
            placeBandPart(sheet, part, columns, lefts, y, face);
            y += partHeight(part, face) + extra;
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}
