/*
 * Asks how many problems go across and down a page and shows the choice as a small page of
 * operator signs. The operand widths in the format set the upper bound for the across count, which
 * askCount enforces together with the fixed bounds for the down count. Both answers stay in local
 * variables while drawPagePreview shows them and the total. Enter copies them into the format, and
 * Esc starts again with the first question.
 */
#include "worksheet/problems_per_page_screen.h"

#include <algorithm>
#include <array>

#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/screen_primitives.h"

namespace {

int widestOperand(const WorksheetFormat& f) {
    // Width here means digits plus decimals, without the decimal point. The middle number counts
    // just when the problem has one, because middleDigits means something else outside Addition.
    int widest = f.topDigits + f.topDecimals;
    if (hasMiddleNumber(f)) widest = std::max(widest, f.middleDigits + f.middleDecimals);
    return std::max(widest, f.bottomDigits + f.bottomDecimals);
}

int divisionMaxAcross(int sum) {
    // The sum covers the digits and decimals of divisor and dividend, which stand side by side.
    // Two four-digit numbers without decimals give 8, so at most 4 problems fit across.
    if (sum <= 4) return 6;
    if (sum <= 7) return 5;
    if (sum <= 10) return 4;
    return 3;
}

// Asks one count on row 23 until the answer lies within the bounds.
int askCount(App& app, const std::string& question, int low, int high) {
    Console& console = app.console;
    for (;;) {
        console.setColor(0, 7);
        console.locate(23, 15, false);
        console.printText(question + printedNumber(low) + "to" + printedNumber(high) + ")");
        // The cursor position right after the question is kept, six cells are skipped over the old
        // answer, and the cursor returns there for input.
        int row = console.cursorRow(), column = console.cursorColumn();
        console.skip(6);
        console.locate(row, column, false);
        int answer = roundToInt16(textToNumber(console.inputLine(" ")));
        // With bounds 3 to 6, answers such as 2 or 7 repeat the question. The loop can end because
        // maxProblemsAcross never returns less than 3.
        if (answer >= low && answer <= high) return answer;
    }
}

void drawPageFrame(Console& console) {
    ShadowBox(console, 4, 50, 29, 15, 1, 3);
    console.setColor(1, 3);
    console.locate(5, 52, false);
    console.printText("--                  ----");
}

void drawAcrossArrow(Console& console) {
    console.setColor(0, 3);
    console.locate(10, 53, false);
    console.printText(std::string(1, static_cast<char>(cp437::ArrowLeft)));
    console.printRepeated(249, 21);
    console.printText(std::string(1, static_cast<char>(cp437::ArrowRight)));
}

void drawDownArrow(Console& console) {
    console.setColor(0, 3);
    // The 23 cells match the across arrow: two heads and 21 dots. It has to go first because the
    // down arrow crosses row 10 as well.
    console.locate(10, 53, false);
    console.skip(23);
    console.locate(7, 64, false);
    console.printRepeated(cp437::ArrowUp, 1);
    for (int row = 8; row <= 16; ++row) {
        console.locate(row, 64, false);
        console.printRepeated(249, 1);
    }
    console.locate(17, 64, false);
    console.printRepeated(cp437::ArrowDown, 1);
}

void eraseDownArrow(Console& console) {
    console.setColor(1, 3);
    // Rows 7 to 17 are the full height of the down arrow, heads included, so none of it is left
    // among the preview signs.
    for (int row = 7; row <= 17; ++row) {
        console.locate(row, 64, false);
        console.skip(1);
    }
}

}  // namespace

int maxProblemsAcross(const WorksheetFormat& f) {
    if (f.operation == Operation::Division)
        return divisionMaxAcross(f.topDigits + f.topDecimals + f.bottomDigits + f.bottomDecimals);
    // Indexed by the widest operand. The clamp to 2 through 8 keeps the index inside the tables,
    // so entries 0 and 1 are not reached. A width of 3 allows 9 sums across but 8 products, and
    // Variety uses the sums table.
    static constexpr std::array<int, 9> sums{0, 0, 10, 9, 7, 5, 5, 5, 5};
    static constexpr std::array<int, 9> products{0, 0, 10, 8, 6, 5, 5, 4, 4};
    auto w = static_cast<std::size_t>(std::clamp(widestOperand(f), 2, 8));
    return f.operation == Operation::Multiplication ? products[w] : sums[w];
}

std::vector<int> previewRows(int down) {
    // Each case returns as many rows as it was asked for. Lower counts are spread out, such as
    // every second row for 5 to 7. The default serves 3 and any count outside 3 to 10.
    switch (down) {
        case 10:
            return {7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        case 9:
            return {8, 9, 10, 11, 12, 13, 14, 15, 16};
        case 8:
            return {8, 9, 10, 11, 12, 13, 14, 15};
        case 7:
            return {6, 8, 10, 12, 14, 16, 18};
        case 6:
            return {7, 9, 11, 13, 15, 17};
        case 5:
            return {8, 10, 12, 14, 16};
        case 4:
            return {8, 11, 14, 17};
        default:
            return {8, 12, 16};
    }
}

PreviewSpacing previewSpacing(int across) {
    static constexpr std::array<PreviewSpacing, 8> table{
        {{5, 6}, {3, 5}, {2, 4}, {2, 3}, {3, 2}, {1, 2}, {0, 2}, {3, 1}}};
    // Entry 0 belongs to 3 problems, hence the subtraction. For 3 across, the indent of 5 and gaps
    // of 6 put signs at columns 57, 64 and 71 when the row starts at column 52.
    return table[static_cast<std::size_t>(std::clamp(across, 3, 10) - 3)];
}

std::string previewSign(Operation op) {
    // The star is a marker for drawPagePreview and is not itself printed. It replaces the question
    // mark that operatorSign gives for Variety.
    if (op == Operation::Variety) return "*";
    return operatorSign(op);
}

void drawPagePreview(App& app, int across, int down, const std::string& sign) {
    Console& console = app.console;
    app.random.randomize(app.clock.secondsSinceMidnight());
    console.setColor(1, 3);
    PreviewSpacing spacing = previewSpacing(across);
    for (int row : previewRows(down)) {
        console.locate(row, 52, false);
        console.skip(spacing.indent);
        for (int cell = 1; cell <= across; ++cell) {
            std::string shown = sign;
            if (sign == "*") {
                static const std::array<std::string, 3> signs{"+", "-", "x"};
                // A random value of 0.5 gives 1.5, cut to index 1, the minus. The limit of 2 keeps
                // the index valid even if the product reaches 3.
                shown = signs[std::min<std::size_t>(
                    2, static_cast<std::size_t>(3 * app.random.random()))];
            }
            console.printText(shown);
            // No gap follows the last sign, so the row ends at that sign.
            if (cell < across) console.skip(spacing.gap);
        }
    }
}

void askProblemsPerPage(App& app, WorksheetFormat& format) {
    ErrorGroupScope scope(app, ErrorGroup::Sizes);
    Console& console = app.console;
    // Computed once, since the format does not change until the user accepts.
    int maxAcross = maxProblemsAcross(format);
    for (;;) {
        keyHelpLine(console,
                    std::string(51, ' ') + "Select number than <Enter>" + std::string(3, ' '));
        clearArea(console, 21, 1, 80, 3, 0, 7);
        drawPageFrame(console);
        drawAcrossArrow(console);
        int across =
            askCount(app, "Input number of problems across page (", MinProblemsAcross, maxAcross);
        clearArea(console, 21, 1, 80, 3, 0, 7);
        drawDownArrow(console);
        int down =
            askCount(app, "Input number of problems down page (", MinProblemsDown, MaxProblemsDown);
        clearArea(console, 21, 1, 80, 3, 0, 7);
        eraseDownArrow(console);
        drawPagePreview(app, across, down, previewSign(format.operation));
        console.setColor(1, 3);
        console.locate(19, 62, false);
        console.printText("(" + printedNumber(across * down) + ")");
        keyHelpLine(console, std::string(3, ' ') + "<Esc> - reselect number of problems" +
                                 std::string(21, ' ') + "<Enter> - continue" + std::string(3, ' '));
        if (waitForChoice(console, {keys::Enter, keys::Esc}) == keys::Enter) {
            clearArea(console, 22, 1, 80, 2, 0, 7);
            format.problemsAcross = static_cast<std::int16_t>(across);
            format.problemsDown = static_cast<std::int16_t>(down);
            return;
        }
    }
}
