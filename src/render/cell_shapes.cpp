/*
 * Decides whether a character is drawn as a shape or printed as a letter, by looking it up in two
 * constant tables, one for box lines and one for filled blocks. Each shape returned has exactly
 * one of its three parts set.
 */
#include "render/cell_shapes.h"

#include <array>

namespace {

struct ArmEntry {
    char32_t c;
    // In the table's order, U'╒' with {0, 2, 0, 1} has a double stroke to the right and a single
    // one down.
    BoxArms arms;
};

// left, right, up, down
constexpr std::array<ArmEntry, 40> armTable{{
    {U'─', {1, 1, 0, 0}}, {U'│', {0, 0, 1, 1}}, {U'┌', {0, 1, 0, 1}}, {U'┐', {1, 0, 0, 1}},
    {U'└', {0, 1, 1, 0}}, {U'┘', {1, 0, 1, 0}}, {U'├', {0, 1, 1, 1}}, {U'┤', {1, 0, 1, 1}},
    {U'┬', {1, 1, 0, 1}}, {U'┴', {1, 1, 1, 0}}, {U'┼', {1, 1, 1, 1}}, {U'═', {2, 2, 0, 0}},
    {U'║', {0, 0, 2, 2}}, {U'╒', {0, 2, 0, 1}}, {U'╓', {0, 1, 0, 2}}, {U'╔', {0, 2, 0, 2}},
    {U'╕', {2, 0, 0, 1}}, {U'╖', {1, 0, 0, 2}}, {U'╗', {2, 0, 0, 2}}, {U'╘', {0, 2, 1, 0}},
    {U'╙', {0, 1, 2, 0}}, {U'╚', {0, 2, 2, 0}}, {U'╛', {2, 0, 1, 0}}, {U'╜', {1, 0, 2, 0}},
    {U'╝', {2, 0, 2, 0}}, {U'╞', {0, 2, 1, 1}}, {U'╟', {0, 1, 2, 2}}, {U'╠', {0, 2, 2, 2}},
    {U'╡', {2, 0, 1, 1}}, {U'╢', {1, 0, 2, 2}}, {U'╣', {2, 0, 2, 2}}, {U'╤', {2, 2, 0, 1}},
    {U'╥', {1, 1, 0, 2}}, {U'╦', {2, 2, 0, 2}}, {U'╧', {2, 2, 1, 0}}, {U'╨', {1, 1, 2, 0}},
    {U'╩', {2, 2, 2, 0}}, {U'╪', {2, 2, 1, 1}}, {U'╫', {1, 1, 2, 2}}, {U'╬', {2, 2, 2, 2}},
}};

struct FillEntry {
    char32_t c;
    CellFill fill;
};

// Each fill is x, y, width, height and grey, with y growing downwards: U'▄' starts at 0.5 and is
// 0.5 high, the lower half.
constexpr std::array<FillEntry, 7> fillTable{{
    {U'▒', {0, 0, 1, 1, 0.5}},
    {U'▓', {0, 0, 1, 1, 0.75}},
    {U'█', {0, 0, 1, 1, 1}},
    {U'▄', {0, 0.5, 1, 0.5, 1}},
    {U'▌', {0, 0, 0.5, 1, 1}},
    {U'▐', {0.5, 0, 0.5, 1, 1}},
    {U'▀', {0, 0, 1, 0.5, 1}},
}};

}  // namespace

std::optional<CellShape> cellShape(char32_t c) {
    // The two rules stand in neither table, so they are answered here.
    if (c == U'░') return CellShape{{}, {}, CellRule::Overline};
    if (c == U'_') return CellShape{{}, {}, CellRule::Underline};
    for (const ArmEntry& entry : armTable)
        if (entry.c == c) return CellShape{entry.arms, {}, {}};
    for (const FillEntry& entry : fillTable)
        if (entry.c == c) return CellShape{{}, entry.fill, {}};
    return std::nullopt;
}
