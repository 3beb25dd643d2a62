#include "shell/base/screen_buffer.h"

#include <gtest/gtest.h>

namespace {

// The terminal face redraws only the rows this tells apart, so a cell at
// either end of a row must count for that row and no other.
TEST(ScreenBufferSameRow, TellsApartOnlyTheRowsWithADifferentCell) {
    ScreenBuffer before;
    ScreenBuffer after = before;
    after.set(3, ScreenBuffer::Columns, Cell{'x', 7, 0});
    after.set(4, 1, Cell{' ', 7, 1});
    after.set(ScreenBuffer::Rows, ScreenBuffer::Columns, Cell{'z', 7, 0});
    for (int row = 1; row <= ScreenBuffer::Rows; ++row) {
        bool changed = row == 3 || row == 4 || row == ScreenBuffer::Rows;
        EXPECT_EQ(before.sameRow(after, row), !changed) << "row " << row;
        EXPECT_TRUE(before.sameRow(before, row)) << "row " << row;
    }
    EXPECT_TRUE(before.sameRow(after, 0));
    EXPECT_TRUE(before.sameRow(after, ScreenBuffer::Rows + 1));
}

}  // namespace
