/*
 * Draws the sample problem with one "d" per digit, so the user sees which number a decimal places
 * question is about. SamplePicture prepares the box, then draws either a division line with an
 * arrow above it or a stack of numbers with a pointer beside it. The stage selects the number
 * pointed at and also whether the box itself is drawn again.
 */
#include "worksheet/sample_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/ui/screen_primitives.h"

namespace {

std::string digitsPicture(int digits, int decimals) {
    // Four digits and two decimals give "dddd.dd". The point stays even with no decimals.
    return digitMarks(digits) + "." + digitMarks(decimals);
}

void drawDivision(Console& console, const WorksheetFormat& f, int stage) {
    int divisor = f.topDigits + f.topDecimals;
    int dividend = f.bottomDigits + f.bottomDecimals;
    // Centers the line on column 63. The 5 stands for two decimal points and the three cells of "
    // / ". Widths 4 and 5 give 63 - 14 / 2 = 56.
    int e = 63 - (divisor + dividend + 5) / 2;
    if (stage == samplestage::Divisor || stage == samplestage::Dividend) {
        console.setColor(0, 3);
        // The arrow stands over the next to last cell of the number, which is its last digit while
        // it has no decimals.
        console.locate(
            6, stage == samplestage::Divisor ? e + divisor - 1 : e + divisor + dividend + 3);
        console.printRepeated(cp437::ArrowDown, 1);
    }
    console.setColor(1, 3);
    console.locate(8, e);
    console.printText(digitsPicture(f.topDigits, f.topDecimals) + " / " +
                      digitsPicture(f.bottomDigits, f.bottomDecimals));
    // The bar starts over the blank before the dividend and runs one past it.
    console.locate(7, e + divisor + 3);
    console.printRepeated('_', dividend + 1 + 2);
}

void drawStacked(Console& console, const WorksheetFormat& f) {
    struct Number {
        int digits, decimals;
    };
    std::vector<Number> numbers{{f.topDigits, f.topDecimals}};
    if (hasMiddleNumber(f)) numbers.push_back({f.middleDigits, f.middleDecimals});
    numbers.push_back({f.bottomDigits, f.bottomDecimals});

    int widestDigits = 0, widestTotal = 0, widestDecimals = 0;
    for (const Number& n : numbers) {
        widestDigits = std::max(widestDigits, n.digits);
        widestTotal = std::max(widestTotal, n.digits + n.decimals);
        widestDecimals = std::max(widestDecimals, n.decimals);
    }
    int width = widestDigits + widestDecimals + 1;
    int c = 52 + (22 - width) / 2;
    bool multiplication = f.operation == Operation::Multiplication;
    // Products line up on their last digit, everything else on the point.
    auto padded = [&](const Number& n) {
        // The extra blank separates the sign from the widest number. For 3 digits with 1 decimal
        // over 2 digits with 2 decimals, a sum gets 1 and 2 blanks and the points align, while a
        // product gets 1 and 1 and the ends align.
        int blanks = multiplication ? widestTotal - (n.digits + n.decimals) + 1
                                    : widestDigits - n.digits + 1;
        return std::string(static_cast<std::size_t>(blanks), ' ') +
               digitsPicture(n.digits, n.decimals);
    };
    std::string sign = operatorSign(f.operation);

    console.setColor(1, 3);
    if (hasMiddleNumber(f)) {
        console.locate(6, c);
        console.printText(padded(numbers[0]));
        console.locate(7, c);
        console.printText(padded(numbers[1]));
    } else {
        // The extra blank fills the column the sign takes one row below, so both numbers keep the
        // same start.
        console.locate(7, c - 1);
        console.printText(" " + padded(numbers[0]));
    }
    console.locate(8, c - 1);
    console.printText(sign + padded(numbers.back()));
    console.locate(9, c);
    // As long as the longest padded line: 6 dashes for a product and 7 for a sum in the example
    // above.
    const int rule = multiplication ? widestTotal + 2 : width + 1;
    console.printText(std::string(static_cast<std::size_t>(rule), '-'));
}

void drawPointer(Console& console, int stage) {
    if (stage < samplestage::TopOfThree || stage > samplestage::Bottom) return;
    console.setColor(0, 3);
    // Stages 3, 4 and 5 map to rows 6, 7 and 8, where drawStacked puts the numbers. The stage
    // values and those rows must change together.
    console.locate(stage + 3, 69);
    console.printText(std::string{static_cast<char>(17), '-'});
}

}  // namespace

void SamplePicture(Console& console, const WorksheetFormat& format, int stage) {
    if (stage == samplestage::Divisor || stage == samplestage::TopOfThree ||
        stage == samplestage::Top)
        ShadowBox(console, 4, 52, 23, 6, 1, 3);
    else
        clearArea(console, 5, 53, 21, 4, 1, 3);
    if (format.operation == Operation::Division) {
        drawDivision(console, format, stage);
    } else {
        drawPointer(console, stage);
        drawStacked(console, format);
    }
    console.setColor(0, 7);
}
