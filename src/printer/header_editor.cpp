#include "printer/header_editor.h"

#include <string>

#include "printer/header_file.h"
#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/screen_primitives.h"

namespace {

// Under the editing line, so that the bars mark character positions 1, 5,
// 10, ..., 70 of the heading.
const std::string Ruler = "|   |    |    |    |    |    |    |    |    |    |    |    |    |    |";
// The last digit of each number stands under its bar: "10" takes positions 9 and 10, and "70"
// takes 69 and 70.
const std::string Scale = "1   5   10   15   20   25   30   35   40   45   50   55   60   65   70";

enum class Next { Load, Display, Edit, Exit };

void writeAt(Console& console, int row, int col, const std::string& text) {
    console.setColor(0, 7);
    console.locate(row, col);
    console.printText(text);
}

void clearStatus(Console& console) {
    writeAt(console, 22, 25, std::string(45, ' '));
}

// Rows 17 to 22: the label, the editing line, the ruler and the slot number.
void clearEditingArea(Console& console) {
    clearArea(console, 17, 4, 72, 5, 0, 7);
}

void drawEditorScreen(Console& console) {
    clearArea(console, 3, 4, 72, 10, 0, 7);
    ShadowBox(console, 4, 22, 36, 9, 1, 3);
    console.setColor(1, 3);
    console.locate(4, 30);
    console.printText(" Edit/Create Header ");
    const std::string scroll{static_cast<char>(cp437::ArrowUp),
                             static_cast<char>(cp437::ArrowDown)};
    const std::string help[] = {scroll + "    - scroll thru headers",
                                "F1    - put date at left end",
                                "F2    - put date at right end",
                                "F3    - print displayed header",
                                "F4    - erase all headers",
                                "F5    - make header active",
                                "Enter - save changes",
                                "Esc   - exit "};
    console.setColor(0, 3);
    for (int i = 0; i < 8; ++i) {
        console.locate(5 + i, 25);
        console.printText(help[i]);
    }
}

Next load(App& app, HeaderTable& table, StoredRecords& stored) {
    pleaseWait(app.console);
    if (!readHeaderFile(app, stored)) return Next::Exit;
    table.load(stored.records);
    return Next::Display;
}

// The ruler is drawn here and not with the box, because save and eraseAll wipe the editing area
// and come back through this step.
Next display(Console& console, HeaderTable& table) {
    table.goToFirst();
    console.setColor(4, 7);
    console.locate(19, 6);
    console.printText(Ruler);
    console.locate(20, 6);
    console.printText(Scale);
    return Next::Edit;
}

Next save(App& app, const HeaderTable& table, const StoredRecords& stored) {
    // This wipes the ruler as well, so a save that succeeds has to go on to Load and from there to
    // Display.
    clearEditingArea(app.console);
    writeAt(app.console, 22, 33, "saving headers");
    Replaced saved = writeHeaderFile(app, stored, table.slots(), table.recordsToSave());
    if (saved == Replaced::Abandoned) return Next::Exit;
    if (saved == Replaced::ChangedMeanwhile) tellChangedByAnotherCopy(app.console);
    clearStatus(app.console);
    return Next::Load;
}

Next eraseAll(App& app, const HeaderTable& table) {
    // With nothing stored there is no question to ask, and the editing area is left as it is.
    if (table.nothingToErase()) return Next::Display;
    Console& console = app.console;
    clearEditingArea(console);
    console.showCursor(true);
    writeAt(console, 22, 25, "All headers will be deleted Y/N ");
    bool yes = askYesNo(console);
    console.showCursor(false);
    if (!yes) {
        clearStatus(console);
        // Display and not Edit, since the ruler was wiped for the question. It also moves the user
        // back to slot 1.
        return Next::Display;
    }
    writeAt(console, 22, 25, "       deleting headers        ");
    if (!deleteHeaderFile(app)) return Next::Exit;
    clearStatus(console);
    return Next::Load;
}

// The line is edited in a local copy that reaches the table on Enter alone. Scrolling or making a
// header active drops what was typed and works on the text the table holds.
Next editStep(App& app, HeaderTable& table, const StoredRecords& stored,
              const SampleHeadingPrinter& printSample) {
    Console& console = app.console;
    writeAt(console, 22, 35,
            printedNumber(table.currentSlot()) + " of " + printedNumber(table.slotCount()));
    // The 13 blanks are as long as "ACTIVE HEADER" and wipe it when the user leaves slot 1.
    writeAt(console, 17, 34, table.currentSlot() == 1 ? "ACTIVE HEADER" : std::string(13, ' '));
    const std::string before = table.current();
    std::string text = before;
    EditEnding ending = LineEditor(console, text, EditMode::HeaderLine, printSample);
    switch (ending) {
        case EditEnding::MakeActive:
            // Slot 1 is active already, so makeActive answers false and nothing is written.
            // Otherwise the exchange is saved at once.
            if (table.makeActive()) return save(app, table, stored);
            table.resetSpare();
            return Next::Edit;
        case EditEnding::Previous:
        case EditEnding::Next:
            // The table wraps round, so going back from slot 1 arrives at the last slot.
            table.step(ending == EditEnding::Previous ? -1 : 1);
            return Next::Edit;
        case EditEnding::EraseAll:
            return eraseAll(app, table);
        case EditEnding::Escaped:
            return Next::Exit;
        default:
            table.storeLine(text);
            // The comparison follows storeLine, which may have changed the text: blanks typed over
            // " Blank header" count as no change. Without a change the file is read again and slot
            // 1 shown, but nothing is written.
            return table.current() == before ? Next::Load : save(app, table, stored);
    }
}

}  // namespace

void editHeaders(App& app, const SampleHeadingPrinter& printSample) {
    ErrorGroupScope group(app, ErrorGroup::Utility);
    drawEditorScreen(app.console);
    HeaderTable table;
    StoredRecords stored;
    for (Next next = Next::Load; next != Next::Exit;) {
        switch (next) {
            case Next::Load:
                next = load(app, table, stored);
                break;
            case Next::Display:
                next = display(app.console, table);
                break;
            default:
                next = editStep(app, table, stored, printSample);
                break;
        }
    }
    clearStatus(app.console);
    app.abortFlag = AbortFlag::Clear;
}
