/*
 * Leads the user from a chosen operation to a complete worksheet format, then offers to save or
 * print it. WorksheetSetup passes one format through the digits, ranges, decimals and page screens
 * in that order, because each later screen reads what earlier ones stored. Esc in the ranges
 * editor returns to the digit questions, and Esc there leaves the set-up. Saving and printing go
 * through the outlets, and the final prompt comes back after either one.
 */
#include "worksheet/worksheet_setup.h"

#include <array>
#include <vector>

#include "shell/base/blanks.h"
#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"
#include "worksheet/answer_decimals_screen.h"
#include "worksheet/decimal_places_screen.h"
#include "worksheet/number_ranges_editor.h"
#include "worksheet/problems_per_page_screen.h"
#include "worksheet/sample_picture.h"

namespace {

struct DigitQuestion {
    std::string label;
    int low;
};

std::vector<DigitQuestion> digitQuestions(Operation op) {
    // The order decides which answer askDigits stores in which field. Only the middle number may
    // have 0 digits, which means the problem has two numbers.
    if (op == Operation::Addition)
        return {{"top number", 1}, {"middle number", 0}, {"bottom number", 1}};
    if (op == Operation::Division) return {{"divisor", 1}, {"dividend", 1}};
    return {{"top number", 1}, {"bottom number", 1}};
}

bool division(const WorksheetFormat& f) {
    return f.operation == Operation::Division;
}

void drawDigitsSample(Console& console, const WorksheetFormat& f) {
    ShadowBox(console, 4, 26, 17, 6, 1, 3);
    keyHelpLine(console, blanks(3) + "<Ecs> - exit" + blanks(65));
    console.setColor(1, 3);
    if (division(f)) {
        console.locate(8, 27, false);
        console.printText("  dddd /");
        console.locate(8, 35, false);
        console.printText(" dddd");
        console.locate(7, 33, false);
        console.printText("  _____");
        return;
    }
    // Numbers fill consecutive rows from 6, so question k belongs to row k + 5. drawPointer and
    // redrawNumber rely on this.
    int row = 6;
    console.locate(row++, 31, false);
    console.printText("  dddd");
    if (f.operation == Operation::Addition) {
        console.locate(row++, 31, false);
        console.printText("  dddd");
    }
    console.locate(row++, 31, false);
    console.printText(operatorSign(f.operation) + " dddd");
    console.locate(row, 31, false);
    console.printText(" -----");
}

void drawPointer(Console& console, const WorksheetFormat& f, int k) {
    // The old pointer is wiped before the new one is drawn. In Division both arrows share row 6,
    // with the divisor's at column 31 and the dividend's at column 37.
    console.setColor(0, 3);
    if (division(f)) {
        console.locate(6, 31, false);
        console.skip(3);
        console.locate(6, k == 1 ? 31 : 37, false);
        console.printRepeated(cp437::ArrowDown, 1);
        return;
    }
    console.locate(k + 4, 38, false);
    console.skip(3);
    console.locate(k + 5, 38, false);
    console.printText(std::string{static_cast<char>(17), '-'});
}

// Division has one picture line: every answer redraws the divisor's place, so
// the dividend's answer shows there only for the moment before the screen moves on.
void redrawNumber(Console& console, const WorksheetFormat& f, int k, int digits) {
    console.setColor(1, 3);
    if (division(f)) {
        console.locate(8, 27, false);
        // Blanks and marks together fill six cells, so a shorter number covers a longer one. Three
        // digits give three blanks and "ddd", and 0 leaves the middle number's place empty.
        console.printText(blanks(6 - digits) + digitMarks(digits) + " /");
    } else {
        console.locate(k + 5, 31, false);
        console.printText(blanks(6 - digits) + digitMarks(digits));
    }
}

// Asks the digit count of every number; false on Esc.
bool askDigits(App& app, WorksheetFormat& f) {
    Console& console = app.console;
    drawDigitsSample(console, f);
    std::vector<DigitQuestion> questions = digitQuestions(f.operation);
    // Answers are collected here and stored after the last question, so Esc halfway leaves the
    // format as it was.
    std::array<int, 3> answers{};
    for (std::size_t k = 1; k <= questions.size(); ++k) {
        const DigitQuestion& q = questions[k - 1];
        drawPointer(console, f, static_cast<int>(k));
        console.setColor(0, 7);
        console.locate(21, 18, true);
        console.printText("Number of digits in " + q.label + " (" + printedNumber(q.low) + "to" +
                          printedNumber(4) + ") ");
        for (;;) {
            Key key = console.waitKey();
            if (key == keys::Esc) return false;
            int value = keyValue(key);
            // A value outside the bounds is dropped without a message, and the same question waits
            // for another key.
            if (value < q.low || value > 4) continue;
            answers[k - 1] = value;
            redrawNumber(console, f, static_cast<int>(k), value);
            break;
        }
    }
    f.topDigits = static_cast<std::int16_t>(answers[0]);
    if (f.operation == Operation::Addition) {
        f.middleDigits = static_cast<std::int16_t>(answers[1]);
        f.bottomDigits = static_cast<std::int16_t>(answers[2]);
    } else {
        f.bottomDigits = static_cast<std::int16_t>(answers[1]);
        // This also removes a backSignal left by the ranges editor. In Subtraction, Division and
        // Variety the editor does not write middleDigits on acceptance, so the old signal would
        // make askDigitsAndRanges repeat the questions after every accepted table.
        f.middleDigits = 0;
    }
    return true;
}

// Digits and ranges until the ranges are accepted; false on Esc at the digits.
bool askDigitsAndRanges(App& app, WorksheetFormat& f) {
    for (;;) {
        if (!askDigits(app, f)) return false;
        editRanges(app, f);
        // The signal cannot be mistaken for a real value, since an accepted format has 0 to 4
        // here.
        if (f.middleDigits != backSignal) return true;
        // Clears the question line and the place of the ranges box before the digits screen is
        // drawn again.
        clearArea(app.console, 20, 18, 44, 1, 1, 7);
        clearArea(app.console, 4, 23, 26, 7, 1, 7);
    }
}

// "Select Mix" for Variety; false on Esc.
bool chooseMix(App& app, WorksheetFormat& f) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    Menu menu{{"1 Add + Subtract", "2 Add + Multiply", "3 Add + Sub + Mult"}, "Select Mix", ""};
    int highlighted = 1;
    int mix = PullDownMenu(app.console, 12, 25, menu, MenuForm::VerticalList, highlighted).entry;
    // Any entry outside the three mixes counts as Esc and leaves the stored mix unchanged.
    if (mix < 1 || mix > 3) return false;
    f.middleDigits = static_cast<std::int16_t>(mix);
    return true;
}

void finalPromptHelp(Console& console, bool variety) {
    // The help differs because Esc does: it reopens the mix menu for Variety and ends the set-up
    // for the other operations.
    if (variety)
        keyHelpLine(console, blanks(3) + "<Esc> - reselect mix" + blanks(5) +
                                 "<F10> - save format" + blanks(4) + "<Enter> - print worksheets" +
                                 blanks(3));
    else
        keyHelpLine(console, blanks(3) + "<Esc> - exit" + blanks(8) + "<F10> - save format" +
                                 blanks(9) + "<Enter> - print worksheets" + blanks(3));
}

}  // namespace

void WorksheetSetup(App& app, Operation op, const SetupOutlets& outlets) {
    ErrorGroupScope scope(app, ErrorGroup::Worksheet);
    Console& console = app.console;
    console.setColor(0, 7);
    WorksheetFormat format = newWorksheetFormat(op);
    bool variety = op == Operation::Variety;
    if (askDigitsAndRanges(app, format)) {
        // Entry 3 holds the bottom minimum for two-number problems too, because applyRanges copies
        // it there. A bottom minimum of 25 passes 2 as the shortest bottom length.
        DecimalPlacesScreen(app, format, digitCount(format.rangeMin[3]));
        askProblemsPerPage(app, format);
        // The mix is asked after the ranges are settled, because both the editor's signal and the
        // mix use middleDigits.
        bool going = !variety || chooseMix(app, format);
        while (going) {
            finalPromptHelp(console, variety);
            Key key = waitForChoice(console, {keys::Enter, keys::Esc, keys::F10});
            if (key == keys::F10) {
                console.setColor(0, 7);
                // An outlet may be left empty, in which case the key does nothing more. The loop
                // goes on after saving, so the same format can still be printed.
                if (outlets.saveFormat) outlets.saveFormat(format);
            } else if (key == keys::Enter) {
                // Runs before the print options so that they receive the format with the answer
                // decimals chosen for this printing.
                AnswerDecimalsScreen(app, format, Origin::Setup);
                if (outlets.printOptions) outlets.printOptions(format, Origin::Setup);
            } else {
                // For other operations the first test is false and the loop ends at once. For
                // Variety a new mix continues the loop, and Esc in the menu ends it.
                going = variety && chooseMix(app, format);
            }
        }
    }
    // Reached on every path, including Esc at the digit questions, so the caller gets the same
    // colors back each time.
    console.setColor(0, 7);
}
