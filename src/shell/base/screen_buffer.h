#pragma once
// The 25 x 80 text screen as cells of code page 437 bytes and PC colours. Both
// the terminal face and the test face show exactly this buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

enum class CursorShape { Underline, Block };

class ScreenBuffer {
  public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    // Rows and columns count from 1; positions outside the screen are ignored
    // on writing and read back as a blank. Inline: every character printed
    // and every cell the painter compares passes here.
    static bool onScreen(int row, int column) {
        return row >= 1 && row <= Rows && column >= 1 && column <= Columns;
    }
    Cell at(int row, int column) const {
        return onScreen(row, column) ? cells_[index(row, column)] : Cell{};
    }
    void set(int row, int column, Cell cell) {
        if (onScreen(row, column)) cells_[index(row, column)] = cell;
    }
    // Every cell of the screen.
    void fill(Cell cell) { cells_.fill(cell); }
    // Whether the row (1 to Rows) holds the same cells in both buffers.
    bool sameRow(const ScreenBuffer& other, int row) const;

    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;
    CursorShape cursorShape = CursorShape::Underline;

    // Test helpers: the bytes of `length` cells from (row, column), and the
    // whole row as text.
    std::string text(int row, int column, int length) const;
    std::string rowText(int row) const { return text(row, 1, Columns); }

  private:
    // Where a cell on the screen is kept, row by row.
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row - 1) * Columns + static_cast<std::size_t>(column - 1);
    }

    std::array<Cell, static_cast<std::size_t>(Rows* Columns)> cells_{};
};
