/*
 * Asks for the decimal places of each operand in turn and redraws the sample picture before each
 * question. decimalQuestions decides what is asked and within which bounds, and askAll walks that
 * list, storing answers straight into the format. DecimalPlacesScreen repeats the whole round
 * until the user confirms with Enter.
 */
#include "worksheet/decimal_places_screen.h"

#include <algorithm>

#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/screen_primitives.h"
#include "worksheet/sample_picture.h"

namespace {

// A division keeps its divisor in the top field, and its dividend reaches the bottom field through
// the final return, as does any name not tested here.
std::int16_t* decimalsField(WorksheetFormat& f, const std::string& name) {
    if (name == "middle") return &f.middleDecimals;
    if (name == "top" || name == "divisor") return &f.topDecimals;
    return &f.bottomDecimals;
}

std::string questionText(const DecimalQuestion& q, bool division) {
    if (division) return "Number of decimal places in " + q.name + " ( 1 to 3 )";
    return "Number of decimal places in " + q.name + " # (" + printedNumber(q.low) + "to" +
           numberText(q.high) + " )";
}

// Asks every number once; the picture shows unanswered numbers with the
// current question's upper bound.
void askAll(App& app, WorksheetFormat& format, int minBottomLength) {
    Console& console = app.console;
    bool division = format.operation == Operation::Division;
    int answeredTop = 0;
    for (std::size_t i = 0;; ++i) {
        // The list is rebuilt on each turn because the first answer can change the bound of the
        // bottom question.
        std::vector<DecimalQuestion> questions =
            decimalQuestions(format, minBottomLength, answeredTop);
        if (i >= questions.size()) return;
        const DecimalQuestion& q = questions[i];
        // The placeholders go into a copy, so the format holds given answers only.
        WorksheetFormat shown = format;
        for (std::size_t later = i; later < questions.size(); ++later)
            *decimalsField(shown, questions[later].name) = static_cast<std::int16_t>(q.high);
        SamplePicture(console, shown, q.stage);
        console.locate(22, 18, false);
        console.setColor(0, 7);
        console.printText(questionText(q, division));
        int answer = askSingleKey(console, q.low, q.high);
        *decimalsField(format, q.name) = static_cast<std::int16_t>(answer);
        if (i == 0) answeredTop = answer;
    }
}

}  // namespace

void decimalsContinueHelpLine(Console& console) {
    keyHelpLine(console, std::string(3, ' ') + "<Esc> - reselect decimal places" +
                             std::string(25, ' ') + "<Enter> - continue" + std::string(3, ' '));
}

std::vector<DecimalQuestion> decimalQuestions(const WorksheetFormat& f, int minBottomLength,
                                              int answeredTop) {
    if (f.operation == Operation::Division) return {{"divisor", 1, 1, 3}, {"dividend", 2, 1, 3}};
    // For Multiplication middleDigits carries the digit rule chosen in the ranges editor, not a
    // digit count.
    if (f.operation == Operation::Multiplication &&
        f.middleDigits == topDigitRule::MustBeAtLeastBottom) {
        // The top number must never come out narrower than the bottom one.
        int topLow = std::max(1, minBottomLength - f.topDigits + 1);
        // With 2 top digits and minBottomLength 3, topLow is 2, and a top answer of 3 gives a
        // bottom limit of 2 + 3 - 3 = 2. While answeredTop is still 0 the sum is -1 and the clamp
        // lifts it to 1, a stand-by bound that is worked out again once the top is answered.
        int bottomHigh = std::clamp(f.topDigits + answeredTop - minBottomLength, 1, 4);
        return {{"top", 4, topLow, 4}, {"bottom", 5, 1, bottomHigh}};
    }
    if (hasMiddleNumber(f)) return {{"top", 3, 1, 4}, {"middle", 4, 1, 4}, {"bottom", 5, 1, 4}};
    return {{"top", 4, 1, 4}, {"bottom", 5, 1, 4}};
}

void DecimalPlacesScreen(App& app, WorksheetFormat& format, int minBottomLength) {
    ErrorGroupScope scope(app, ErrorGroup::Worksheet);
    Console& console = app.console;
    for (;;) {
        console.locate(25, 1, false);
        console.setColor(0, 1);
        console.skip(80);
        clearArea(console, 22, 1, 80, 1, 1, 7);
        console.setColor(0, 7);
        // No question covers an absent middle number, and a leftover count would still raise the
        // maximum taken in answerDecimalsLimit.
        if (!hasMiddleNumber(format)) format.middleDecimals = 0;
        askAll(app, format, minBottomLength);

        clearArea(console, 21, 15, 50, 2, 1, 7);
        decimalsContinueHelpLine(console);
        SamplePicture(console, format, samplestage::None);
        if (waitForChoice(console, {keys::Enter, keys::Esc}) == keys::Enter) {
            clearArea(console, 22, 1, 80, 3, 1, 7);
            return;
        }
    }
}
