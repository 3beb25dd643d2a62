#pragma once
// How a screen opened straight from the menu bar (Help, Register) was left:
// with Right or Left the bar moves on to the next title that way.
enum class SidewaysExit : int { None = 0, Right = 1, Left = 2 };
