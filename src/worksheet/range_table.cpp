/*
 * Keeps the min and max of each operand as fixed-length digit texts, with a cursor that moves over
 * them and checks on their values. The constructor picks the rows from the operation, the move
 * functions keep row, position and index in step, and typeDigit overwrites the digit under the
 * cursor. Texts become numbers just for the checks and in applyRanges, which expects a table that
 * has passed those checks.
 */
#include "worksheet/range_table.h"

#include "shell/base/number_text.h"

namespace {

std::string initialMin(int digits, bool division) {
    // Three digits give "000", or "001" for Division, where a min of zero is refused. The count
    // must be at least 1, since digits - 1 becomes an unsigned length.
    return std::string(static_cast<std::size_t>(digits - 1), '0') + (division ? "1" : "0");
}

int value(const std::string& text) {
    return roundToInt16(textToNumber(text));
}

}  // namespace

RangeTable::RangeTable(const WorksheetFormat& f)
    : division_(f.operation == Operation::Division),
      subtraction_(f.operation == Operation::Subtraction) {
    auto add = [&](const char* label, int digits) {
        rows_.push_back({label, digits, initialMin(digits, division_),
                         std::string(static_cast<std::size_t>(digits), '9')});
    };
    if (hasMiddleNumber(f)) {
        add(" Top", f.topDigits);
        add(" Middle", f.middleDigits);
        add(" Bottom", f.bottomDigits);
    } else if (division_) {
        add(" Divisor", f.topDigits);
        add(" Dividend", f.bottomDigits);
    } else {
        add(" Top", f.topDigits);
        add(" Bottom", f.bottomDigits);
    }
}

void RangeTable::resetCursor() {
    cursorRow_ = cursorPosition_ = cursorIndex_ = 1;
}

void RangeTable::moveRight() {
    // Positions skip the three separator cells between the fields. With two digits the cursor runs
    // 1, 2, 6, 7 and back to 1, while the index runs 1, 2, 1, 2.
    int d = row().digits, from = cursorPosition_;
    ++cursorIndex_;
    cursorPosition_ = from + 1;
    if (from == d) {
        cursorPosition_ = d + 4;
        cursorIndex_ = 1;
    } else if (from == 2 * d + 3) {
        cursorPosition_ = cursorIndex_ = 1;
    }
}

void RangeTable::moveLeft() {
    // The reverse path: with two digits, position 1 wraps to 7 and position 6 goes to 2, both at
    // index 2.
    int d = row().digits, from = cursorPosition_;
    --cursorIndex_;
    cursorPosition_ = from - 1;
    if (from == 1) {
        cursorPosition_ = 2 * d + 3;
        cursorIndex_ = d;
    } else if (from == d + 4) {
        cursorPosition_ = cursorIndex_ = d;
    }
}

bool RangeTable::sameDigitCounts() const {
    for (const RangeRow& r : rows_)
        if (r.digits != rows_.front().digits) return false;
    return true;
}

void RangeTable::moveVertically(int step) {
    // A position fits another row just when the digit counts agree, otherwise it could point into
    // the separator or past the field.
    if (!sameDigitCounts()) cursorPosition_ = cursorIndex_ = 1;
    int count = static_cast<int>(rows_.size());
    // Adding count keeps the remainder from going negative. From row 1 of 3 a step of -1 gives (0
    // - 1 + 3) % 3 + 1 = 3.
    cursorRow_ = (cursorRow_ - 1 + step + count) % count + 1;
}

void RangeTable::moveDown() {
    moveVertically(1);
}
void RangeTable::moveUp() {
    moveVertically(-1);
}

void RangeTable::typeDigit(char digit) {
    std::string& field = onMin() ? row().minText : row().maxText;
    field[static_cast<std::size_t>(cursorIndex_ - 1)] = digit;
}

int RangeTable::validRows() const {
    int n = 0;
    for (const RangeRow& r : rows_) {
        if (value(r.minText) > value(r.maxText)) break;
        ++n;
    }
    return n;
}

int RangeTable::nonZeroRows() const {
    int n = 0;
    for (const RangeRow& r : rows_) {
        if (value(r.minText) == 0) break;
        ++n;
    }
    return n;
}

bool RangeTable::subtractionClash() const {
    // The operation test comes first. Index 1 exists because every table has at least two rows.
    return subtraction_ && value(rows_[1].minText) >= value(rows_[0].maxText);
}

void applyRanges(const RangeTable& table, WorksheetFormat& f, int rule) {
    const auto& rows = table.rows();
    for (std::size_t l = 0; l < rows.size(); ++l) {
        f.rangeMin[l + 1] = static_cast<std::int16_t>(value(rows[l].minText));
        f.rangeMax[l + 1] = static_cast<std::int16_t>(value(rows[l].maxText));
    }
    if (table.subtraction()) {
        // The top number is never drawn below the bottom minimum, nor the
        // bottom number above the top maximum.
        if (f.rangeMin[1] < f.rangeMin[2]) f.rangeMin[1] = f.rangeMin[2];
        if (f.rangeMax[1] < f.rangeMax[2]) f.rangeMax[2] = f.rangeMax[1];
    }
    if (f.operation == Operation::Multiplication) f.middleDigits = static_cast<std::int16_t>(rule);
    bool threeNumbers = hasMiddleNumber(f);
    // Counts come from the maximums, not the typed length: "0099" becomes 99 and so two digits.
    f.topDigits = static_cast<std::int16_t>(digitCount(f.rangeMax[1]));
    f.bottomDigits = static_cast<std::int16_t>(digitCount(f.rangeMax[2]));
    if (threeNumbers) {
        f.middleDigits = static_cast<std::int16_t>(digitCount(f.rangeMax[2]));
        f.bottomDigits = static_cast<std::int16_t>(digitCount(f.rangeMax[3]));
    } else {
        f.rangeMin[3] = f.rangeMin[2];
        f.rangeMax[3] = f.rangeMax[2];
    }
}
