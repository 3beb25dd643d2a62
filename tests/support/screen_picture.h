#pragma once
// A whole screen written in a test: all 25 rows of text and of colours, so a
// stray cell anywhere is seen, not only at the places a test looks at.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "shell/base/cp437.h"
#include "shell/base/screen_buffer.h"

struct ScreenPicture {
    // Rows 1 to 25 as they look, in UTF-8 with the PC's glyphs (box lines,
    // blocks, arrows); a row shorter than 80 characters ends in blanks.
    std::array<std::string_view, ScreenBuffer::Rows> rows;
    // One letter per cell naming its colours in the legend; the last letter
    // of a row fills it to column 80.
    std::array<std::string_view, ScreenBuffer::Rows> paint;
    // Letter: foreground and background. The letters the program's screens
    // use; a test may name others.
    std::map<char, std::pair<int, int>> legend{
        {'k', {7, 0}},  // white on black: what no screen has drawn on yet
        {'w', {0, 7}},  // black on white: questions in the work area
        {'B', {1, 7}},  // blue on white: the work area of the main screen
        {'R', {4, 7}},  // red on white
        {'W', {7, 1}},  // white on blue: key help line
        {'t', {3, 1}},  // cyan on blue: title row
        {'c', {0, 3}},  // black on cyan: box and menu text
        {'f', {1, 3}},  // blue on cyan: frames and numbers
        {'p', {7, 3}},  // white on cyan
        {'h', {4, 3}},  // red on cyan: hot letters
        {'r', {7, 4}},  // white on red: highlight, error message
        {'x', {0, 4}},  // black on red
    };
};

namespace screenpicture {

// The glyphs of a row, one UTF-8 string per cell.
inline std::array<std::string, ScreenBuffer::Columns> glyphsOf(std::string_view utf8) {
    std::array<std::string, ScreenBuffer::Columns> cells;
    cells.fill(" ");
    int column = -1;
    for (char byte : utf8) {
        bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
        if (!continuation) ++column;
        if (column >= ScreenBuffer::Columns) break;
        std::string& cell = cells[static_cast<std::size_t>(column)];
        if (continuation)
            cell += byte;
        else
            cell = std::string(1, byte);
    }
    return cells;
}

inline std::string glyphOf(const Cell& cell) {
    return cp437ToUtf8(std::string(1, static_cast<char>(cell.ch)));
}

inline char paintAt(std::string_view paint, int column) {
    if (paint.empty()) return '?';
    return column <= static_cast<int>(paint.size()) ? paint[static_cast<std::size_t>(column - 1)]
                                                    : paint.back();
}

// The screen written as a picture with the given legend, for a failure
// message from which the right picture can be read off; colours without a
// letter show as "?".
inline std::string describe(const ScreenBuffer& screen,
                            const std::map<char, std::pair<int, int>>& legend) {
    std::ostringstream out;
    for (int row = 1; row <= ScreenBuffer::Rows; ++row) {
        std::string text;
        std::string paint;
        for (int column = 1; column <= ScreenBuffer::Columns; ++column) {
            Cell cell = screen.at(row, column);
            text += glyphOf(cell);
            char letter = '?';
            for (const auto& [name, colours] : legend)
                if (colours.first == cell.fg && colours.second == cell.bg) letter = name;
            paint += letter;
        }
        out << (row < 10 ? " " : "") << row << " |" << text << "|\n";
        out << "   |" << paint << "|\n";
    }
    return out.str();
}

}  // namespace screenpicture

// Every cell of the screen against the picture: its glyph and its colours.
inline ::testing::AssertionResult showsPicture(const ScreenBuffer& screen,
                                               const ScreenPicture& picture) {
    for (int row = 1; row <= ScreenBuffer::Rows; ++row) {
        auto slot = static_cast<std::size_t>(row - 1);
        auto glyphs = screenpicture::glyphsOf(picture.rows[slot]);
        for (int column = 1; column <= ScreenBuffer::Columns; ++column) {
            Cell cell = screen.at(row, column);
            char letter = screenpicture::paintAt(picture.paint[slot], column);
            const std::string& pictured = glyphs[static_cast<std::size_t>(column - 1)];
            auto colours = picture.legend.find(letter);
            std::string problem;
            if (screenpicture::glyphOf(cell) != pictured)
                problem = "\"" + screenpicture::glyphOf(cell) + "\" where the picture has \"" +
                          pictured + "\"";
            else if (colours == picture.legend.end())
                problem = std::string("paint letter '") + letter + "' is not in the legend";
            else if (colours->second.first != cell.fg || colours->second.second != cell.bg)
                problem = "colour " + std::to_string(cell.fg) + " on " + std::to_string(cell.bg) +
                          " where the picture has " + std::to_string(colours->second.first) +
                          " on " + std::to_string(colours->second.second);
            if (!problem.empty())
                return ::testing::AssertionFailure()
                       << "row " << row << " column " << column << ": " << problem
                       << "\nthe screen shows:\n"
                       << screenpicture::describe(screen, picture.legend);
        }
    }
    return ::testing::AssertionSuccess();
}
