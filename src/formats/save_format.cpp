/*
 * Saves the current worksheet settings under a name typed by the user. saveFormat gets the name
 * and its confirmation, brings the table up to date, and leaves the rest to storeFormat. That
 * looks the name up, replaces or appends in memory, marks the table ChangedBySave and has the file
 * rewritten.
 */
#include "formats/save_format.h"

#include <string>

#include "formats/formats_file.h"
#include "formats/formats_prompt.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/screen_primitives.h"

namespace {
void blankRows22And23(Console& console) {
    blankRow(console, 22);
    blankRow(console, 23);
}

bool confirmName(Console& console, const std::string& name) {
    plainBlueBar(console);
    showPrompt(console, 23, centredColumn(static_cast<int>(name.size()), 28),
               {{"Format name will be <"}, {name, true}, {"> Y/N "}});
    return askYesNo(console);
}

void refuseAtLimit(Console& console) {
    alertLine(console, 17, " You have reached the maximum of 100 formats ");
    console.sleepFor(2000);
}

bool confirmReplace(Console& console, const std::string& name) {
    showNameExists(console, name);
    plainBlueBar(console);
    blankRow(console, 23);
    showPrompt(console, 23, 28, {{"It will be replaced Y/N "}});
    bool yes = askYesNo(console);
    blankRows22And23(console);
    return yes;
}

void storeFormat(App& app, FormatTable& table, const std::string& name,
                 const WorksheetFormat& format) {
    FoundFormat existing = findFormat(table, name);
    table.currentFormat = existing.slot;
    // The limit comes first: with 100 formats not even a replacement is made.
    if (table.formatCount >= MaxFormats) {
        refuseAtLimit(app.console);
        return;
    }
    if (existing.found) {
        if (confirmReplace(app.console, name)) {
            storeSettings(table.slot(existing.slot), format);
            // Set only after a Yes; the stored name is left alone, since only the settings are
            // replaced.
            table.changeMark = ChangeMark::ChangedBySave;
        }
        blankRows22And23(app.console);
    } else {
        // The limit test above guarantees that this slot is at most 100. The count goes up only
        // after name and settings are in, so slots 1 to formatCount are complete.
        FormatRecord& slot = table.slot(table.formatCount + 1);
        slot.setName(name);
        storeSettings(slot, format);
        ++table.formatCount;
        table.changeMark = ChangeMark::ChangedBySave;
    }
    app.abortFlag = AbortFlag::Clear;
    // The rewrite needs the slot just saved, to merge it by name if another copy has changed the
    // file. For a new format that is the raised count: with 12 formats before, slot 13.
    if (table.changeMark == ChangeMark::ChangedBySave)
        rewriteFormatsFile(app, table, existing.found ? existing.slot : table.formatCount);
}
}  // namespace

void saveFormat(App& app, FormatTable& table, const WorksheetFormat& format) {
    ErrorGroupScope group(app, ErrorGroup::Formats);
    plainBlueBar(app.console);
    // The prompt itself is the text the line editor starts with.
    std::string name = "Format name ?";
    bool named = LineEditor(app.console, name, EditMode::FormatName) != EditEnding::Escaped;
    if (named && confirmName(app.console, name)) {
        blankRow(app.console, 23);
        app.abortFlag = AbortFlag::Clear;
        // Loaded before the name is looked up, so that a format saved meanwhile by another copy is
        // found as existing. An abandoned load stores nothing.
        loadFormatsIfNeeded(app, table);
        if (app.abortFlag == AbortFlag::Clear) storeFormat(app, table, name, format);
    }
    blankRows22And23(app.console);
}
