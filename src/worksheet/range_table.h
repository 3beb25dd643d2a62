#pragma once
// The digit-by-digit table of the number ranges editor, without any drawing:
// rows, the editing cursor and the checks that decide whether Enter is taken.
#include <string>
#include <vector>

#include "worksheet/worksheet_format.h"

struct RangeRow {
    std::string label;  // " Top", " Middle", " Bottom", " Divisor", " Dividend"
    int digits;         // 1 to 4, fixed while the editor runs
    std::string minText;
    std::string maxText;
};

class RangeTable {
  public:
    explicit RangeTable(const WorksheetFormat& format);

    const std::vector<RangeRow>& rows() const { return rows_; }
    int cursorRow() const { return cursorRow_; }            // 1-based row
    int cursorPosition() const { return cursorPosition_; }  // 1..d on the min, d+4..2d+3 on the max
    int cursorIndex() const { return cursorIndex_; }        // character index inside the field
    bool onMin() const { return cursorPosition_ <= row().digits; }
    void resetCursor();

    void moveRight();
    void moveLeft();
    void moveDown();
    void moveUp();
    void typeDigit(char digit);

    // Number of leading rows whose min is at most their max.
    int validRows() const;
    // Number of leading rows whose min is not zero (matters for Division only).
    int nonZeroRows() const;
    // Subtraction: the bottom min must stay below the top max.
    bool subtractionClash() const;
    bool division() const { return division_; }
    bool subtraction() const { return subtraction_; }

  private:
    RangeRow& row() { return rows_[static_cast<std::size_t>(cursorRow_ - 1)]; }
    const RangeRow& row() const { return rows_[static_cast<std::size_t>(cursorRow_ - 1)]; }
    bool sameDigitCounts() const;
    void moveVertically(int step);

    std::vector<RangeRow> rows_;
    bool division_;
    bool subtraction_;
    int cursorRow_ = 1, cursorPosition_ = 1, cursorIndex_ = 1;
};

// What an accepted table writes into the format: the ranges, the Subtraction
// adjustment, the copy of the bottom range into entry 3 and the digit counts
// derived from the maximums. `rule` is the Multiplication topDigitRule.
void applyRanges(const RangeTable& table, WorksheetFormat& format, int rule);
