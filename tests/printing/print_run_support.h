#pragma once
// What the print run and print options tests share: a small worksheet, the
// lines of printed bytes, and checks of cleared screen areas.
#include <string>
#include <vector>

#include "printing/problem_generator.h"
#include "shell/base/screen_buffer.h"
#include "support/scratch_files.h"
#include "worksheet/worksheet_format.h"

namespace printtest {

// Three problems across and down with two-digit numbers of one place: every
// worksheet page has 66 lines and every answer page 7.
inline WorksheetFormat smallFormat(Operation operation = Operation::Addition) {
    WorksheetFormat format = newWorksheetFormat(operation);
    format.problemsAcross = 3;
    format.problemsDown = 3;
    format.topDigits = 2;
    format.middleDigits = operation == Operation::Multiplication
                              ? topDigitRule::AllowBelowBottom
                              : (operation == Operation::Variety ? 3 : 0);
    format.bottomDigits = 2;
    format.topDecimals = 1;
    format.bottomDecimals = 1;
    format.answerDecimals = 1;
    for (std::size_t i = 1; i <= 3; ++i) {
        format.rangeMin[i] = 10;
        format.rangeMax[i] = 99;
    }
    return format;
}

constexpr int WorksheetPageLines = 66;
constexpr int answerPageLines = 7;  // 4 header lines and 3 rows of answers

inline std::string trimRight(const std::string& text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

inline std::string trimBoth(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : trimRight(text.substr(begin));
}

// The first cell of rows first..last, columns left..right that is not a blank
// in black on white, as "row,col"; empty when the whole area is clear.
inline std::string firstUncleared(const ScreenBuffer& screen, int first, int last, int left,
                                  int right) {
    for (int r = first; r <= last; ++r)
        for (int c = left; c <= right; ++c) {
            Cell cell = screen.at(r, c);
            if (cell.ch != ' ' || cell.fg != 0 || cell.bg != 7)
                return std::to_string(r) + "," + std::to_string(c);
        }
    return {};
}

}  // namespace printtest
