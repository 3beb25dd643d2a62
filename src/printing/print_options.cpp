/*
 * Leads the user from a worksheet format to a print run: page count, page mode, problems, then a
 * menu that repeats until a run or Esc ends it. The problems are generated once, before the menu,
 * so new layout choices and repeated file runs work on the same ones. The origin picks between two
 * sets of screen positions, and each helper that draws or clears must use the set of the screen it
 * was called from.
 */
#include "printing/print_options.h"

#include <string>

#include "printer/printer_function.h"
#include "printing/print_pickers.h"
#include "printing/print_run.h"
#include "printing/problem_generator.h"
#include "shell/base/blanks.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/screen_primitives.h"

namespace {

bool division(const WorksheetFormat& f) {
    return f.operation == Operation::Division;
}

int askPageCount(Console& console, Origin origin) {
    int row = origin == Origin::Setup ? 23 : 21;
    int column = origin == Origin::Setup ? 22 : 37;
    console.setColor(0, 7);
    console.locate(row, column, true);
    console.printText("Number of pages to print (1 to 5) ");
    int pages = askSingleKey(console, 1, 5);
    console.locate(row, column, false);
    // Covers the 34 characters of the prompt and one cell after it.
    console.skip(35);
    return pages;
}

// The gaps bring either text to exactly 80 columns, so a new line covers the old one whole. A
// longer label needs fewer blanks beside it.
void destinationHelp(Console& console, bool forDivision) {
    if (forDivision)
        keyHelpLine(console, blanks(3) + "<Esc> - exit" + blanks(17) + "<L> - Line type" +
                                 blanks(17) + "<M> - Printer" + blanks(3));
    else
        keyHelpLine(console, blanks(3) + "<Esc> - exit" + blanks(6) + "<L> - Line type" +
                                 blanks(7) + "<A> - Alignment" + blanks(6) + "<M> - Printer" +
                                 blanks(3));
}

// Makes room for a picker or the printer list and labels the destination box.
void preparePicker(Console& console, Origin origin, const std::string& label) {
    console.setColor(0, 7);
    if (origin == Origin::Setup) {
        clearArea(console, 4, 50, 30, 17, 0, 7);
        clearArea(console, 19, 7, 18, 2, 0, 3);
        console.locate(20, 8, false);
    } else {
        clearArea(console, 9, 4, 28, 12, 0, 7);
        clearArea(console, 19, 53, 18, 2, 0, 3);
        console.locate(20, 54, false);
    }
    console.printText(label);
}

// Clears the same area as preparePicker, so nothing of an earlier picker stays there, but leaves
// the destination box alone.
void clearFileNameArea(Console& console, Origin origin) {
    if (origin == Origin::Setup)
        clearArea(console, 4, 50, 30, 17, 0, 7);
    else
        clearArea(console, 9, 4, 28, 12, 0, 7);
}

// From the browser the picker's area is cleared too; from setup it is left as it stands.
void clearOnEsc(Console& console, Origin origin) {
    if (origin == Origin::Browser) {
        clearArea(console, 18, 33, 40, 5, 0, 7);
        clearArea(console, 9, 4, 28, 12, 0, 7);
    } else {
        clearArea(console, 18, 3, 44, 5, 0, 7);
    }
}

// A generator refusal stays on line 25 until the user acknowledges it.
void showRefusal(Console& console, const std::string& refusal) {
    centredAlertLine(console, refusal);
    waitForChoice(console, {keys::Esc, keys::Enter});
}

}  // namespace

void printOptions(App& app, const WorksheetFormat& format, Origin origin) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    Console& console = app.console;
    keyHelpLine(console, blanks(80));
    int pageCount = askPageCount(console, origin);
    PageMode pageMode = PageMode::EachDifferent;
    // With a single page there is nothing to choose, and the mode stays EachDifferent.
    if (pageCount > 1)
        pageMode = pickPageMode(app, pageCount, origin);
    else
        PagesBox(console, 1);

    // Printed before the generator starts, since nothing else can be drawn until it returns.
    console.locate(25, 1, false);
    console.setColor(1, 3);
    console.printText(blanks(24) + "PLEASE WAIT - preparing problems" + blanks(24));
    GeneratedProblems generated =
        generateProblems(app.random, app.clock, format, pageCount, pageMode);
    keyHelpLine(console, blanks(80));
    // A refusal ends the call before the menu, so no run starts without problems.
    if (generated.refused()) {
        showRefusal(console, generated.refusal);
        clearOnEsc(console, origin);
        return;
    }

    // A local copy declared outside the loop: a choice made in one turn still holds in the next
    // and reaches runPrint with the others.
    PrintSettings settings = printSettingsInForce();
    bool forDivision = division(format);
    int boxColumn = origin == Origin::Setup ? 6 : 52;
    for (;;) {
        // Drawn again on each turn, because preparePicker writes its label over part of this box.
        DestinationBox(console, 18, boxColumn, 20, 4, 1, 3);
        destinationHelp(console, forDivision);
        // Division is not offered A, so the alignment branch below is never taken for it.
        Key key = forDivision ? waitForChoice(console, {"P", "F", "M", "L", keys::Esc})
                              : waitForChoice(console, {"P", "F", "M", "L", "A", keys::Esc});
        if (key == "L") {
            preparePicker(console, origin, "Select line type");
            // The same key sets a different field for division; the other field keeps its value.
            if (forDivision)
                settings.divisionLayout = pickDivisionLayout(app, origin);
            else
                settings.lineType = pickLineType(app, origin);
        } else if (key == "A") {
            preparePicker(console, origin, "Select alignment");
            settings.numberPosition = pickNumberPosition(app, origin);
        } else if (key == "M") {
            preparePicker(console, origin, "Select function");
            sendPrinterFunction(app, origin == Origin::Setup ? FunctionListPlace::OptionsSetup
                                                             : FunctionListPlace::OptionsBrowser);
        } else if (key == "F") {
            console.setColor(0, 7);
            clearFileNameArea(console, origin);
            // A false result closes the options; after a true one the menu returns and the same
            // problems can be printed again.
            if (!runPrint(app, format, generated.problems, pageCount, settings, origin,
                          Destination::File))
                return;
        } else if (key == "P") {
            // The result is not looked at: a run to the printer ends the options however it went.
            runPrint(app, format, generated.problems, pageCount, settings, origin,
                     Destination::Printer);
            return;
        } else {
            // Of the keys offered only Esc is left here.
            clearOnEsc(console, origin);
            return;
        }
    }
}
