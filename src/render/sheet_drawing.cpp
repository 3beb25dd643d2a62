#include "render/sheet_drawing.h"

#include <algorithm>
#include <optional>

namespace {

// Rules, bars and brackets grow with the type; hairlines never.
double strokeWidth(const Typeface& face) {
    return std::max(0.5, 0.05 * face.size);
}

// A piece's place on the sheet: its cell's left edge, its line's top and
// baseline.
struct PieceFrame {
    double left;
    double top;
    double baseline;
    double cell;  // one character's width
    double end(const BlockPiece& piece) const {
        return left + static_cast<double>(piece.text.size()) * cell;
    }
};

void addLine(LaidSheet& sheet, Point from, Point to, const Typeface& face) {
    sheet.strokes.push_back({from, to, std::nullopt, strokeWidth(face)});
}

// The line types as the text route prints them: a dashed line of hyphens,
// a line on the floor of the cells, one through their middle, and the
// laser printers' line over the cells.
void placeRule(LaidSheet& sheet, const BlockPiece& rule, const PieceFrame& at,
               const Typeface& face) {
    const double lineHeight = face.lineHeight();
    const double right = at.end(rule);
    switch (rule.text.front()) {
        case U'-':
            for (std::size_t i = 0; i < rule.text.size(); ++i) {
                double x = at.left + static_cast<double>(i) * at.cell;
                double y = at.baseline - 0.3 * face.size;
                addLine(sheet, {x + 0.15 * at.cell, y}, {x + 0.85 * at.cell, y}, face);
            }
            return;
        case U'_':
            addLine(sheet, {at.left, at.baseline + 0.12 * face.size},
                    {right, at.baseline + 0.12 * face.size}, face);
            return;
        case U'\u2591':
            addLine(sheet, {at.left, at.top + 0.08 * lineHeight},
                    {right, at.top + 0.08 * lineHeight}, face);
            return;
        default:
            addLine(sheet, {at.left, at.top + lineHeight / 2}, {right, at.top + lineHeight / 2},
                    face);
    }
}

// The bracket's stroke from the bar above its line to below the baseline;
// answers the point where the bar begins.
Point placeBracket(LaidSheet& sheet, char32_t bracket, const PieceFrame& at, const Typeface& face) {
    const double top = at.top;
    const double bottom = at.baseline + 0.2 * face.size;
    const double w = at.cell;
    const double h = bottom - top;
    if (bracket == U'/') {
        Point from{at.left + 0.85 * w, top};
        addLine(sheet, from, {at.left + 0.15 * w, bottom}, face);
        return from;
    }
    Point from{at.left + 0.2 * w, top};
    Point to{at.left + 0.2 * w, bottom};
    sheet.strokes.push_back({from, to,
                             std::make_pair(Point{at.left + 0.75 * w, top + 0.3 * h},
                                            Point{at.left + 0.75 * w, bottom - 0.3 * h}),
                             strokeWidth(face)});
    return from;
}

bool isBracketStroke(const BlockPiece& piece) {
    return piece.kind == PieceKind::Bracket && (piece.text == U")" || piece.text == U"/");
}

// The dividend after the bracket: the first number to its right on its line.
const BlockPiece* dividendAfter(const ProblemBlock& block, const BlockPiece& bracket) {
    const BlockPiece* found = nullptr;
    for (const BlockPiece& piece : block.pieces)
        if (piece.kind == PieceKind::Number && piece.line == bracket.line &&
            piece.offset > bracket.offset && (!found || piece.offset < found->offset))
            found = &piece;
    return found;
}

}  // namespace

void placeText(LaidSheet& sheet, const std::u32string& text, double x, double top,
               const Typeface& face) {
    if (!text.empty()) sheet.runs.push_back({text, x, top + face.baselineDrop(), face.size});
}

namespace {

PieceFrame frameOf(const BlockPiece& piece, double blockLeft, double bandTop,
                   const Typeface& face) {
    double top = bandTop + piece.line * face.lineHeight();
    return {blockLeft + piece.offset * face.charWidth(), top, top + face.baselineDrop(),
            face.charWidth()};
}

// A bar over the dividend, from the bracket's top; a bar that has no
// bracket under it lies on the floor of its own cells.
void placeDivision(LaidSheet& sheet, const ProblemBlock& block, double left, double bandTop,
                   const Typeface& face) {
    bool barred = false;
    for (const BlockPiece& piece : block.pieces) {
        if (!isBracketStroke(piece)) continue;
        PieceFrame at = frameOf(piece, left, bandTop, face);
        Point start = placeBracket(sheet, piece.text.front(), at, face);
        const BlockPiece* dividend = dividendAfter(block, piece);
        bool hasBar = std::any_of(block.pieces.begin(), block.pieces.end(), [&](const auto& p) {
            return p.kind == PieceKind::Bar && p.line == piece.line - 1;
        });
        if (!hasBar) continue;
        barred = true;
        double end =
            dividend ? frameOf(*dividend, left, bandTop, face).end(*dividend) : at.end(piece);
        addLine(sheet, start, {end + 0.25 * at.cell, start.y}, face);
    }
    if (barred) return;
    for (const BlockPiece& piece : block.pieces)
        if (piece.kind == PieceKind::Bar) {
            PieceFrame at = frameOf(piece, left, bandTop, face);
            double floor = at.top + face.lineHeight();
            addLine(sheet, {at.left, floor}, {at.end(piece), floor}, face);
        }
}

void placeBlock(LaidSheet& sheet, const ProblemBlock& block, double left, double bandTop,
                const Typeface& face) {
    for (const BlockPiece& piece : block.pieces) {
        PieceFrame at = frameOf(piece, left, bandTop, face);
        if (piece.kind == PieceKind::Rule)
            placeRule(sheet, piece, at, face);
        else if (piece.kind != PieceKind::Bar && !isBracketStroke(piece))
            sheet.runs.push_back({piece.text, at.left, at.baseline, face.size});
    }
    placeDivision(sheet, block, left, bandTop, face);
}

}  // namespace

void placeBandPart(LaidSheet& sheet, const BandPart& part, const Columns& columns,
                   const std::vector<double>& columnLefts, double top, const Typeface& face) {
    for (int i = 0; i < part.count; ++i) {
        const ProblemBlock& block =
            part.band->blocks[static_cast<std::size_t>(part.first) + static_cast<std::size_t>(i)];
        auto column = static_cast<std::size_t>(i);
        double left =
            columnLefts[column] + (columns.widths[column] - block.width) * face.charWidth();
        placeBlock(sheet, block, left, top, face);
    }
}
