/*
 * Lets the user type the lowest and highest whole part of each operand and turns the accepted
 * texts into ranges and digit counts. editRanges builds one RangeTable and runs editPass on it,
 * which draws the table, reads a key and changes the table until Enter is accepted or Esc is
 * pressed. The table holds the texts, cursor and checks, while the functions here handle keys,
 * colors and messages. After an accepted pass the result goes into a copy of the format, which
 * replaces the original once the user confirms.
 */
#include "worksheet/number_ranges_editor.h"

#include <string>

#include "shell/base/blanks.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"
#include "worksheet/range_table.h"

namespace {

void editingHelpLine(Console& console) {
    keyHelpLine(console, blanks(3) + "<Esc> - reselect number of digits" + blanks(23) +
                             "<Enter> - finished" + blanks(3));
}

void rangesHelp(Console& console) {
    console.setColor(0, 7);
    console.locate(20, 1, false);
    console.printText(blanks(27) + "<" + std::string{27, 25, 24, 26} + "> - move cursor" +
                      blanks(28));
    console.locate(21, 1, false);
    console.printText(blanks(27) + "<0-9>  - modify numbers" + blanks(25));
    editingHelpLine(console);
}

bool isDigitKey(const Key& key) {
    return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

// The keys the table answers; everything else is read and dropped.
Key readTableKey(Console& console) {
    // Flushing first keeps keys typed ahead of the redraw from changing digits the user has not
    // seen yet.
    console.flushKeys();
    for (;;) {
        Key key = console.waitKey();
        if (isDigitKey(key) || key == keys::Up || key == keys::Down || key == keys::Left ||
            key == keys::Right || key == keys::Enter || key == keys::Esc)
            return key;
    }
}

void warningLine(Console& console, const std::string& text) {
    console.locate(25, 1, false);
    console.setColor(7, 4);
    console.printText(text);
}

void drawRows(Console& console, const RangeTable& table) {
    int l = 1;
    for (const RangeRow& row : table.rows()) {
        console.setColor(1, 3);
        console.locate(5 + l++, 24, false);
        console.printText(row.label + ":" + blanks(10 - static_cast<int>(row.label.size())));
        console.setColor(0, 3);
        console.printLine(row.minText + " - " + row.maxText);
    }
}

void drawHighlight(Console& console, const RangeTable& table) {
    const RangeRow& row = table.rows()[static_cast<std::size_t>(table.cursorRow() - 1)];
    const std::string& field = table.onMin() ? row.minText : row.maxText;
    console.setColor(7, 4);
    // Cursor position 1 is column 35. With two digits the min takes columns 35 and 36, the
    // separator 37 to 39, and the max starts at column 40, which is position 6 or d+4.
    console.locate(5 + table.cursorRow(), 34 + table.cursorPosition(), false);
    console.setCursorShape(CursorShape::Block);
    console.printText(field.substr(static_cast<std::size_t>(table.cursorIndex() - 1), 1));
}

void minMaxMessage(Console& console, const RangeTable& table) {
    // The count of leading valid rows is also the zero-based index of the first bad row. Call this
    // with at least one invalid row, or the index runs past the end.
    const std::string& label = table.rows()[static_cast<std::size_t>(table.validRows())].label;
    int p = 31 - static_cast<int>(label.size());
    // The halved padding rounds down, so the message may not fill the line. For " Top" p is 27 and
    // each side gets 13 blanks, hence the full line is blanked first.
    warningLine(console, blanks(80));
    warningLine(console, blanks(p / 2) + label +
                             " has the min less than the max (please reselect)" + blanks(p / 2));
}

// A digit typed into the table: the checks decide which message line 25 shows.
void typeDigit(Console& console, RangeTable& table, char digit) {
    // The digit is stored even when a check fails. The cursor then stays on it, so the next digit
    // typed replaces it, and the arrows still work.
    table.typeDigit(digit);
    int rows = static_cast<int>(table.rows().size());
    if (table.division() && table.nonZeroRows() < rows) {
        warningLine(console, blanks(10) +
                                 "Zero cannot be used for the minimum number (please reselect)" +
                                 blanks(10));
    } else if (table.validRows() < rows) {
        minMaxMessage(console, table);
    } else {
        editingHelpLine(console);
        table.moveRight();
    }
}

bool accepted(const RangeTable& table) {
    int rows = static_cast<int>(table.rows().size());
    // A row may have equal min and max, but in Subtraction a bottom min equal to the top max is
    // refused.
    return table.validRows() == rows && (!table.division() || table.nonZeroRows() == rows) &&
           !table.subtractionClash();
}

// One editing pass; false when the user pressed Esc.
bool editPass(Console& console, RangeTable& table) {
    clearArea(console, 12, 25, 25, 5, 0, 7);
    console.setColor(1, 3);
    console.locate(4, 28, false);
    console.printText("(Number ranges)");
    console.locate(5, 35, false);
    console.printText("min   max");
    // The cursor goes back to the first digit on each pass, while the texts typed earlier stay in
    // the table.
    table.resetCursor();
    rangesHelp(console);
    for (;;) {
        // Checked on every round because typeDigit does not test for this clash and may just have
        // drawn the normal help line. Enter is ignored while the clash lasts.
        if (table.subtractionClash())
            warningLine(console, blanks(9) +
                                     "The bottom min must be less than the top max (please "
                                     "reselect)" +
                                     blanks(9));
        drawRows(console, table);
        drawHighlight(console, table);
        Key key = readTableKey(console);
        if (isDigitKey(key))
            typeDigit(console, table, key[0]);
        else if (key == keys::Right)
            table.moveRight();
        else if (key == keys::Left)
            table.moveLeft();
        else if (key == keys::Down)
            table.moveDown();
        else if (key == keys::Up)
            table.moveUp();
        else if (key == keys::Enter && accepted(table))
            return true;
        else if (key == keys::Esc)
            return false;
    }
}

}  // namespace

int askTopDigitRule(App& app) {
    Menu menu{{"Must be >= bottom", "Allow < bottom"}, "# of Digits in Top", ""};
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    for (;;) {
        int highlighted = 1;
        // An entry other than 1 or 2 opens the menu again with the first line highlighted.
        int rule = PullDownMenu(app.console, 12, 25, menu, MenuForm::NoEscape, highlighted).entry;
        if (rule == 1 || rule == 2) return rule;
    }
}

void editRanges(App& app, WorksheetFormat& format) {
    ErrorGroupScope scope(app, ErrorGroup::Sizes);
    Console& console = app.console;
    // The ranges are cleared before editing, so leaving with Esc hands back zeros and not earlier
    // values.
    format.rangeMin.fill(0);
    format.rangeMax.fill(0);
    // Built once, outside the loop, from the digit counts in the format. Refusing the result below
    // therefore returns to the numbers already typed.
    RangeTable table(format);
    console.setColor(0, 7);
    clearArea(console, 4, 25, 25, 8, 0, 7);
    ShadowBox(console, 4, 23, 25, 5, 1, 3);
    for (;;) {
        if (!editPass(console, table)) {
            // The caller compares middleDigits with this value to tell Esc from an accepted table.
            format.middleDigits = backSignal;
            console.setCursorShape(CursorShape::Underline);
            return;
        }
        drawRows(console, table);
        console.setColor(0, 7);
        console.locate(20, 26, false);
        console.printText(blanks(40));
        console.locate(21, 26, false);
        console.printText(blanks(40));
        // applyRanges also rewrites digit counts, so it works on a copy. After Esc the format
        // still has the counts the table was built from.
        WorksheetFormat result = format;
        // The 0 for other operations is not used, since applyRanges stores the rule for
        // Multiplication alone.
        int rule = format.operation == Operation::Multiplication ? askTopDigitRule(app) : 0;
        applyRanges(table, result, rule);
        keyHelpLine(console, blanks(3) + "<Esc> - reselect ranges" + blanks(33) +
                                 "<Enter> - continue" + blanks(3));
        if (waitForChoice(console, {keys::Enter, keys::Esc}) == keys::Enter) {
            format = result;
            console.setCursorShape(CursorShape::Underline);
            return;
        }
    }
}
