#include "shell/base/screen_buffer.h"

#include <algorithm>

namespace {
bool onScreen(int row, int column) {
    return row >= 1 && row <= ScreenBuffer::Rows && column >= 1 && column <= ScreenBuffer::Columns;
}

// Where a cell on the screen is kept, row by row.
std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>(row - 1) * ScreenBuffer::Columns +
           static_cast<std::size_t>(column - 1);
}
}  // namespace

Cell ScreenBuffer::at(int row, int column) const {
    if (!onScreen(row, column)) return Cell{};
    return cells_[cellIndex(row, column)];
}

void ScreenBuffer::set(int row, int column, Cell cell) {
    if (onScreen(row, column)) cells_[cellIndex(row, column)] = cell;
}

bool ScreenBuffer::sameRow(const ScreenBuffer& other, int row) const {
    if (!onScreen(row, 1)) return true;
    auto begin = static_cast<std::size_t>(row - 1) * Columns;
    return std::equal(cells_.begin() + begin, cells_.begin() + begin + Columns,
                      other.cells_.begin() + begin);
}

std::string ScreenBuffer::text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c) out += static_cast<char>(at(row, c).ch);
    return out;
}
