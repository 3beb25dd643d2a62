#pragma once
// The problems of one print run, page by row by column.
#include <array>
#include <cstddef>
#include <string_view>

// The sign a problem is printed with; a cell the run leaves empty has none.
enum class Sign { None, Plus, Minus, Times, Divide };

// "+", "-", "x" or "div", as the page prints it; empty for none.
constexpr std::string_view signText(Sign sign) {
    switch (sign) {
        case Sign::Plus:
            return "+";
        case Sign::Minus:
            return "-";
        case Sign::Times:
            return "x";
        case Sign::Divide:
            return "div";
        case Sign::None:
            break;
    }
    return "";
}

struct Problem {
    double top = 0;     // the divisor in Division
    double middle = 0;  // printed only in Addition with a middle number
    double bottom = 0;  // the dividend in Division
    Sign sign = Sign::None;
};

// Where page `page` (from 1) sits in an array of one entry per page.
constexpr std::size_t pageSlot(int page) {
    return static_cast<std::size_t>(page - 1);
}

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
    static std::size_t index(int page, int row, int column) {
        return (pageSlot(page) * MaxRows + static_cast<std::size_t>(row - 1)) * MaxColumns +
               static_cast<std::size_t>(column - 1);
    }
    std::array<Problem, static_cast<std::size_t>(MaxPages* MaxRows* MaxColumns)> cells_{};
};
