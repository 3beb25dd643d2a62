/*
 * Shows the current format in a box and, on Enter, leads on to printing worksheets from it.
 * viewFormat turns the record into a separate WorksheetFormat, and the drawing, the answer
 * decimals screen and the print options all work from that copy, so the table stays unchanged. The
 * drawing helpers rely on the cursor: a label sets the position and the value follows directly
 * after it. Damaged settings are shown in a bounded form or as "BAD DATA".
 */
#include "formats/format_view.h"

#include <algorithm>

#include "printing/print_options.h"
#include "shell/ui/screen_primitives.h"
#include "worksheet/answer_decimals_screen.h"

namespace {

// Stored places beyond what any format can hold are shown no longer than this,
// so a damaged record cannot fill the screen.
constexpr int MaxShownDecimals = 4;

void label(Console& console, int row, int column, const std::string& text) {
    console.locate(row, column, false);
    console.setColor(0, 3);
    console.printText(text);
}

// Prints where the cursor stands, so a label or a locate has to come first.
void value(Console& console, const std::string& text) {
    console.setColor(1, 3);
    console.printText(text);
}

void numberLine(Console& console, int row, const std::string& text, int number) {
    label(console, row, 6, text);
    console.setColor(1, 3);
    console.printNumber(number);
}

void rangeAt(Console& console, int row, int column, const WorksheetFormat& format, int index,
             int decimals) {
    console.locate(row, column, false);
    const auto number = static_cast<std::size_t>(index);
    value(console, viewedRange(format.rangeMin[number], format.rangeMax[number], decimals));
}

void drawRanges(Console& console, const WorksheetFormat& format) {
    // Division needs two rows for each number, label above range, and so fills rows 16 to 19.
    if (format.operation == Operation::Division) {
        label(console, 16, 5, " Divisor: ");
        rangeAt(console, 17, 7, format, 1, format.topDecimals);
        label(console, 18, 5, " Dividend: ");
        rangeAt(console, 19, 7, format, 3, format.bottomDecimals);
        return;
    }
    label(console, 16, 5, " T: ");
    value(console, viewedRange(format.rangeMin[1], format.rangeMax[1], format.topDecimals));
    // The bottom range moves down to row 18 only when an addition has a middle number. Row 19
    // stays free for the mix or rule.
    int bottomRow = 17;
    if (format.operation == Operation::Addition && format.middleDigits != 0) {
        label(console, 17, 5, " M: ");
        value(console, viewedRange(format.rangeMin[2], format.rangeMax[2], format.middleDecimals));
        bottomRow = 18;
    }
    label(console, bottomRow, 5, " B: ");
    value(console, viewedRange(format.rangeMin[3], format.rangeMax[3], format.bottomDecimals));
}

void drawMixOrRule(Console& console, const WorksheetFormat& format) {
    // A multiplication with any other value, SameWidth included, gets no rule line.
    bool rule = format.middleDigits == topDigitRule::MustBeAtLeastBottom ||
                format.middleDigits == topDigitRule::AllowBelowBottom;
    if (format.operation == Operation::Variety)
        label(console, 19, 5, " Mix: ");
    else if (format.operation == Operation::Multiplication && rule)
        label(console, 19, 5, " Top digits: ");
    else
        return;
    value(console, mixOrRuleText(format));
}

void drawView(Console& console, const WorksheetFormat& format, const std::string& operation) {
    // The box comes first because everything below is written inside it.
    ShadowBox(console, 9, 4, 27, 11, 1, 3);
    keyHelpLine(console, std::string(3, ' ') + "<Esc> - exit" + std::string(36, ' ') +
                             "<Enter> - print worksheets" + std::string(3, ' '));
    label(console, 15, 6, "Ranges");
    label(console, 10, 6, operation);
    numberLine(console, 12, "Prob horiz.: ", format.problemsAcross);
    numberLine(console, 13, "Prob vert. : ", format.problemsDown);
    drawRanges(console, format);
    drawMixOrRule(console, format);
}
}  // namespace

std::string viewedRange(int min, int max, int decimals) {
    // Limits damaged values at both ends: -3 counts as 0 and 9 as 4. Without the lower limit a
    // negative value would pass as no decimals, but a large one would overrun the box.
    int places = std::clamp(decimals, 0, MaxShownDecimals);
    std::string low = bareNumber(min);
    std::string high = bareNumber(max);
    if (places > 0) {
        // With two places, 1 to 12 is shown as "1.10 - 12.99"; with none it is "1 - 12".
        low += ".1" + std::string(static_cast<std::size_t>(places - 1), '0');
        high += "." + std::string(static_cast<std::size_t>(places), '9');
    }
    return low + " - " + high;
}

std::string mixOrRuleText(const WorksheetFormat& format) {
    int m = format.middleDigits;
    if (format.operation == Operation::Variety) {
        static const char* const mixes[] = {"Add + Subtract", "Add + Multiply", "Add + Sub + Mult"};
        // The range is checked before the lookup; any other value falls through to "BAD DATA" at
        // the end.
        if (m >= 1 && m <= 3) return mixes[m - 1];
    } else if (format.operation == Operation::Multiplication) {
        if (m == topDigitRule::MustBeAtLeastBottom) return ">= bottom";
        if (m == topDigitRule::AllowBelowBottom) return "< bottom";
        // Nine blanks, as wide as ">= bottom", since numbers of equal width need no rule.
        if (m == topDigitRule::SameWidth) return std::string(9, ' ');
    }
    return "BAD DATA";
}

void viewFormat(App& app, FormatTable& table) {
    // With no current format nothing is drawn and no key is awaited.
    if (table.currentFormat >= 1 && table.currentFormat <= table.formatCount) {
        const FormatRecord& record = table.slot(table.currentFormat);
        WorksheetFormat copy = worksheetFormatOf(record);
        applySameWidthRule(copy);
        // The stored name is passed rather than one derived from the operation, so the text of a
        // damaged record appears as it is.
        drawView(app.console, copy, storedOperationName(record));
        flushKeys(app.console);
        for (;;) {
            Key key = app.console.waitKey();
            if (key == keys::Esc) {
                // Esc alone clears the view here, with an area one larger each way than the 27 and
                // 11 given to ShadowBox.
                clearArea(app.console, 9, 4, 28, 12, 0, 7);
                break;
            }
            if (key == keys::Enter) {
                // The view stays: the following screens draw over it.
                AnswerDecimalsScreen(app, copy, Origin::Browser);
                // Comes after the answer decimals screen because the record does not store that
                // setting: worksheetFormatOf leaves it at 0. Both calls must get the same copy.
                printOptions(app, copy, Origin::Browser);
                break;
            }
        }
    }
    // Cleared on every way out, so that an abort during printing does not reach the caller as its
    // own.
    app.abortFlag = AbortFlag::Clear;
}
