/*
 * Compares and reads back rows of the cell buffer; a row off the screen counts as the same, so the
 * comparison never reads outside cells_.
 */
#include "shell/base/screen_buffer.h"

#include <algorithm>

bool ScreenBuffer::sameRow(const ScreenBuffer& other, int row) const {
    if (!onScreen(row, 1)) return true;
    auto begin = index(row, 1);
    return std::equal(cells_.begin() + begin, cells_.begin() + begin + Columns,
                      other.cells_.begin() + begin);
}

std::string ScreenBuffer::text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c) out += static_cast<char>(at(row, c).ch);
    return out;
}
