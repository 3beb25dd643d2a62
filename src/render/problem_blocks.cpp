/*
 * Takes the problems of a page out of their printed rows as blocks that can be placed anywhere.
 * For each row, bandsOf has cellPieces gather the pieces standing in the same cell of every line,
 * with their page columns, and blockOf then shifts those columns so that they count from the
 * block's own left edge.
 */
#include "render/problem_blocks.h"

#include <algorithm>
#include <climits>

#include "render/utf8_text.h"

namespace {

// Where a piece's characters start on its printed line (columns from 0) and
// what they are without the blanks around them; empty for blanks only.
struct PlacedText {
    int column = 0;
    std::u32string text;
};

PlacedText placed(const std::u32string& text, int column) {
    // Text "  12 " at column 5 becomes "12" at column 7.
    std::size_t first = text.find_first_not_of(U' ');
    if (first == std::u32string::npos) return {column, {}};
    std::size_t last = text.find_last_not_of(U' ');
    return {column + static_cast<int>(first), text.substr(first, last - first + 1)};
}

// The pieces of cell `index` of every line of `row`, each at its column.
std::vector<BlockPiece> cellPieces(const ProblemRow& row, std::size_t index) {
    std::vector<BlockPiece> pieces;
    for (std::size_t line = 0; line < row.lines.size(); ++line) {
        const std::vector<PageCell>& cells = row.lines[line].cells;
        if (index >= cells.size()) continue;
        int column = cells[index].column;
        for (const Piece& piece : cells[index].pieces) {
            std::u32string text = codePointsOf(piece.text);
            PlacedText found = placed(text, column);
            // Advanced by the untrimmed length and before blanks are skipped, since the next piece
            // starts after them.
            column += static_cast<int>(text.size());
            if (piece.kind == PieceKind::Blank || found.text.empty()) continue;
            pieces.push_back({piece.kind, found.text, static_cast<int>(line), found.column});
        }
    }
    return pieces;
}

// The pieces moved so that the block begins at offset 0.
ProblemBlock blockOf(std::vector<BlockPiece> pieces) {
    auto measured = [](const BlockPiece& piece) { return piece.kind != PieceKind::Bar; };
    bool anyMeasured = std::any_of(pieces.begin(), pieces.end(), measured);
    int left = INT_MAX;
    int right = INT_MIN;
    for (const BlockPiece& piece : pieces) {
        // Bars count towards the edges only in a block of nothing but bars. With a number at
        // column 5 and a bar at 3, left is 5 and the bar ends up at offset -2.
        if (anyMeasured && !measured(piece)) continue;
        left = std::min(left, piece.offset);
        right = std::max(right, piece.offset + static_cast<int>(piece.text.size()));
    }
    ProblemBlock block;
    // Without pieces, left and right still hold their start values, whose difference would
    // overflow an int.
    if (pieces.empty()) return block;
    for (BlockPiece& piece : pieces) piece.offset -= left;
    block.width = right - left;
    block.pieces = std::move(pieces);
    return block;
}

}  // namespace

std::vector<Band> bandsOf(const PrintedPage& page) {
    std::vector<Band> bands;
    for (const ProblemRow& row : page.rows) {
        Band band;
        band.lines = static_cast<int>(row.lines.size());
        std::size_t cells = 0;
        for (const PageLine& line : row.lines) cells = std::max(cells, line.cells.size());
        for (std::size_t index = 0; index < cells; ++index) {
            ProblemBlock block = blockOf(cellPieces(row, index));
            // Cells without pieces are dropped, so a block's index can be lower than its cell's.
            if (!block.pieces.empty()) band.blocks.push_back(std::move(block));
        }
        bands.push_back(std::move(band));
    }
    return bands;
}
