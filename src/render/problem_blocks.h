#pragma once
// The rows of a page as the typesetter moves them: each problem (each
// answer) a block of its pieces at their character places relative to the
// block, so that within a problem every line keeps its column to the
// character, while the blocks themselves can stand anywhere. The blanks the
// text page puts between problems are what the typesetter lays out anew.
#include <string>
#include <vector>

#include "shell/base/page_model.h"

struct BlockPiece {
    PieceKind kind = PieceKind::Number;
    std::u32string text;  // without the blanks around it
    int line = 0;         // within the band, from 0
    int offset = 0;       // characters from the block's left edge
};

struct ProblemBlock {
    // From the first character of the leftmost piece to the last of the
    // rightmost. A division bar is drawn over its dividend, wherever its own
    // characters stood, and takes no width of its own.
    int width = 0;
    std::vector<BlockPiece> pieces;
};

// One row of problems: its printed lines, and its problems left to right
// (the cells of the row's lines that stand in the same place, counted from
// the left).
struct Band {
    int lines = 0;
    std::vector<ProblemBlock> blocks;
};

// `page` as a decoded page document holds it (its texts UTF-8).
std::vector<Band> bandsOf(const PrintedPage& page);
