/*
 * Runs the full-screen editor for the custom printer's name and code lines. editCustomPrinter
 * loads the file, then repeats editStep, which edits the current slot and lets the ending key
 * decide: move, erase all, save or leave. The table holds the text being edited, while stored
 * keeps the records as read, the base a save is compared with. Both are loaded again after each
 * save or erase, so they stay in step with the file. False from load, save or editStep ends the
 * editor.
 */
#include "printer/custom_printer_editor.h"

#include <string>

#include "app/error_trap.h"
#include "printer/custom_code_table.h"
#include "printer/custom_codes.h"
#include "shell/base/number_text.h"
#include "shell/platform/file_system.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/screen_primitives.h"

namespace {

void drawEditorScreen(Console& console) {
    clearArea(console, 3, 5, 70, 10, 0, 7);
    ShadowBox(console, 6, 24, 32, 5, 1, 3);
    console.setColor(1, 3);
    console.locate(6, 26);
    console.printText(" Edit/Create Custom Printer ");
    console.setColor(0, 3);
    const std::string scroll{static_cast<char>(cp437::ArrowUp),
                             static_cast<char>(cp437::ArrowDown)};
    const std::string help[] = {scroll + "    - scroll thru codes", "F1    - erase all codes",
                                "Enter - save changes", "Esc   - exit"};
    for (int i = 0; i < 4; ++i) {
        console.locate(7 + i, 27);
        console.printText(help[i]);
    }
}

void writeStatus(Console& console, int col, const std::string& text) {
    console.setColor(0, 7);
    console.locate(21, col);
    console.printText(text);
}

// 45 blanks from column 25 reach column 69 and so cover each status text, whichever column it
// started in.
void clearStatus(Console& console) {
    writeStatus(console, 25, std::string(45, ' '));
}

void showSlotNumber(Console& console, const CustomCodeTable& table) {
    writeStatus(console, 35,
                printedNumber(table.currentSlot()) + " of " + printedNumber(table.slotCount()));
}

bool load(App& app, CustomCodeTable& table, StoredRecords& stored) {
    pleaseWait(app.console);
    if (!readCustomCodes(app, stored)) return false;
    table.load(stored.records);
    return true;
}

// Writes the table and reads it back; false means the user abandoned a step. When the file was
// changed meanwhile, the user is told and the reload shows what it holds now.
bool save(App& app, CustomCodeTable& table, StoredRecords& stored) {
    writeStatus(app.console, 30, "saving printer codes");
    int count = table.prepareSave();
    Replaced saved = writeCustomCodes(app, stored, table.slots(), count);
    if (saved == Replaced::Abandoned) return false;
    if (saved == Replaced::ChangedMeanwhile) tellChangedByAnotherCopy(app.console);
    clearStatus(app.console);
    // The next save needs the new file version as its base, so the old records cannot be kept.
    return load(app, table, stored);
}

// Kept and Erased both let the editor go on; only Abandoned ends it.
enum class EraseAnswer { Erased, Kept, Abandoned };

EraseAnswer eraseAll(App& app, CustomCodeTable& table, StoredRecords& stored) {
    Console& console = app.console;
    writeStatus(console, 25, "All codes will be deleted Y/N ");
    console.showCursor(true);
    bool yes = askYesNo(console);
    console.showCursor(false);
    if (!yes) {
        clearStatus(console);
        return EraseAnswer::Kept;
    }
    writeStatus(console, 25, "       deleting codes        ");
    if (!guarded(app, [&] { return app.files.deleteFile(CustomCodeFile); }))
        return EraseAnswer::Abandoned;
    clearStatus(console);
    // Loading after the deletion creates the file again, empty, and resets the table to slot 1
    // with its name prompt.
    return load(app, table, stored) ? EraseAnswer::Erased : EraseAnswer::Abandoned;
}

// One pass of the edit step; false when the editor is to end.
bool editStep(App& app, CustomCodeTable& table, StoredRecords& stored) {
    showSlotNumber(app.console, table);
    // Kept to tell, on Enter, whether the slot was changed at all.
    const std::string before = table.current();
    std::string text = before;
    EditEnding ending = LineEditor(
        app.console, text, table.currentSlot() == 1 ? EditMode::PrinterName : EditMode::CodeLine);
    // Put back whatever key ended the edit, because the comparison below and prepareSave work on
    // the table, not on this local text.
    table.setCurrent(text);
    switch (ending) {
        case EditEnding::Previous:
        case EditEnding::Next:
            table.step(ending == EditEnding::Previous ? -1 : 1);
            return true;
        case EditEnding::EraseAll:
            // With the prompt still in the name slot there is nothing to erase, so the question is
            // not asked.
            if (table.currentSlot() == 1 && table.nameIsPrompt()) return true;
            return eraseAll(app, table, stored) != EraseAnswer::Abandoned;
        case EditEnding::Escaped:
            return false;
        default:
            // Enter on an unchanged slot, or on one of 70 blanks, writes nothing and stays in the
            // editor.
            if (table.current() == before || table.current() == std::string(70, ' ')) return true;
            return save(app, table, stored);
    }
}

}  // namespace

void editCustomPrinter(App& app) {
    ErrorGroupScope group(app, ErrorGroup::Utility);
    drawEditorScreen(app.console);
    CustomCodeTable table;
    StoredRecords stored;
    if (load(app, table, stored))
        while (editStep(app, table, stored)) {
        }
    clearStatus(app.console);
    // An abandoned step has already ended the editor; the flag must not reach the caller as if its
    // own work had been abandoned.
    app.abortFlag = AbortFlag::Clear;
}
