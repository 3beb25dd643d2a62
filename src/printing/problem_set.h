#pragma once
// The problems of one print run, page by row by column.
#include <array>
#include <string>

struct Problem {
    double top = 0;     // the divisor in Division
    double middle = 0;  // printed only in Addition with a middle number
    double bottom = 0;  // the dividend in Division
    std::string sign;   // "+", "-", "x" or "div"
};

struct ProblemSet {
    static constexpr int MaxPages = 5;
    static constexpr int MaxRows = 10;
    static constexpr int MaxColumns = 10;

    // Pages, rows and columns count from 1.
    Problem& at(int page, int row, int column) { return cells_[index(page, row, column)]; }
    const Problem& at(int page, int row, int column) const {
        return cells_[index(page, row, column)];
    }

  private:
    static int index(int page, int row, int column) {
        return ((page - 1) * MaxRows + (row - 1)) * MaxColumns + (column - 1);
    }
    std::array<Problem, MaxPages * MaxRows * MaxColumns> cells_{};
};
