/*
 * Runs the dialogues that find, rename, delete and sort formats in the table held in memory, with
 * their questions on screen rows 22 and 23. Rename and delete work on currentFormat and refuse a
 * number outside 1 to formatCount. An action that alters the table sets ChangedInList and answers
 * Done; a declined question or an Esc leaves the table alone and answers Cancelled. The inner
 * functions hold the questions, and the outer ones clear the screen once, whichever way the
 * questions ended.
 */
#include "formats/format_actions.h"

#include <string>

#include "formats/formats_prompt.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"

ActionResult locateFormat(App& app, FormatTable& table) {
    std::string search;
    if (LineEditor(app.console, search, EditMode::SearchString) == EditEnding::Escaped)
        return ActionResult::Cancelled;
    int slot = locateSlot(table, search);
    // Slot 0 means no match, so a failed search leaves currentFormat on the format it had.
    if (slot == 0) return ActionResult::NotFound;
    table.currentFormat = slot;
    return ActionResult::Located;
}

namespace {
int length(const std::string& text) {
    return static_cast<int>(text.size());
}

// With an empty table formatCount is 0 and no number passes, so slot 0 is never renamed or
// deleted.
bool holdsCurrent(const FormatTable& table) {
    return table.currentFormat >= 1 && table.currentFormat <= table.formatCount;
}

enum class NameExists { Reselect, Exit };

// The note for a new name some format has already; Enter asks for the name again.
NameExists reportNameExists(Console& console, const std::string& name) {
    showNameExists(console, name);
    keyHelpLine(console, std::string(3, ' ') + "<Esc> - exit" + std::string(39, ' ') +
                             "<Enter> - reselect name" + std::string(3, ' '));
    flushKeys(console);
    // Keys other than Esc and Enter are ignored. Esc leaves row 22 as it is, because renameFormat
    // blanks it afterwards.
    for (;;) {
        Key key = console.waitKey();
        if (key == keys::Esc) return NameExists::Exit;
        if (key == keys::Enter) break;
    }
    blankRow(console, 22);
    return NameExists::Reselect;
}

ActionResult askNewName(App& app, FormatTable& table) {
    Console& console = app.console;
    FormatRecord& current = table.slot(table.currentFormat);
    const std::string old = current.trimmedName();
    for (;;) {
        // Every round starts from the old name again, so a name refused as taken is not offered
        // for editing.
        std::string name = old;
        if (LineEditor(console, name, EditMode::GeneralText) == EditEnding::Escaped)
            return ActionResult::Cancelled;
        plainBlueBar(console);
        if (name == old) return ActionResult::Cancelled;
        showPrompt(console, 22, centredColumn(length(old) + length(name), 30),
                   {{"<"}, {old, true}, {"> will be changed to <"}, {name, true}, {"> Y/N "}});
        if (!askYesNo(console)) return ActionResult::Cancelled;
        blankRow(console, 22);
        // Letter case counts in this search, so "Drill" can become "DRILL" if no other format has
        // that name.
        if (!findFormat(table, name).found) {
            plainBlueBar(console);
            blankRow(console, 22);
            blankRow(console, 23);
            // `current` refers to the slot itself, so this changes the table at once.
            current.setName(name);
            table.changeMark = ChangeMark::ChangedInList;
            return ActionResult::Done;
        }
        if (reportNameExists(console, name) == NameExists::Exit) return ActionResult::Cancelled;
    }
}

bool confirmDelete(Console& console, const std::string& name) {
    keyHelpLine(console, std::string(80, ' '));
    // 23 is the width of the fixed text around the name: 1 for "<" and 22 for "> will be deleted
    // Y/N ".
    showPrompt(console, 22, centredColumn(length(name), 23),
               {{"<"}, {name, true}, {"> will be deleted Y/N "}});
    if (!askYesNo(console)) return false;
    blankRow(console, 22, 78);
    blankRow(console, 23, 78);
    showPrompt(console, 22, 32, {{"Are you sure Y/N "}});
    if (!askYesNo(console)) return false;
    blankRow(console, 22, 78);
    return true;
}

ActionResult sortAfterChoice(Console& console, FormatTable& table) {
    int highlighted = 1;
    const Menu menu{{"Name", "Type"}, "Sort by", ""};
    int choice = PullDownMenu(console, 16, 67, menu, MenuForm::VerticalList, highlighted).entry;
    // Menu entries count from 1, so choice 1 reads entries[0], "Name". This check also keeps the
    // index below inside the list.
    if (choice != 1 && choice != 2) return ActionResult::Cancelled;
    plainBlueBar(console);
    showPrompt(console, 22, 22,
               {{"List will be sorted by <"},
                {menu.entries[static_cast<std::size_t>(choice - 1)], true},
                {"> Y/N "}});
    // The answer is kept so that the question is cleared for both yes and no.
    bool yes = askYesNo(console);
    blankRow(console, 22);
    if (!yes || table.formatCount == 1) return ActionResult::Cancelled;
    showPrompt(console, 22, 31, {{"Sorting in progress"}});
    bool moved = sortTable(table, choice == 1 ? SortField::Name : SortField::Type);
    blankRow(console, 22, 50);
    // A list already in order keeps its changeMark, so sorting it again causes no needless write.
    if (!moved) return ActionResult::Cancelled;
    table.changeMark = ChangeMark::ChangedInList;
    return ActionResult::Done;
}
}  // namespace

ActionResult renameFormat(App& app, FormatTable& table) {
    if (!holdsCurrent(table)) return ActionResult::Cancelled;
    ActionResult result = askNewName(app, table);
    blankRow(app.console, 22);
    return result;
}

ActionResult deleteFormat(App& app, FormatTable& table) {
    if (!holdsCurrent(table)) return ActionResult::Cancelled;
    ActionResult result = ActionResult::Cancelled;
    if (confirmDelete(app.console, table.slot(table.currentFormat).trimmedName())) {
        removeFormat(table, table.currentFormat);
        table.changeMark = ChangeMark::ChangedInList;
        result = ActionResult::Done;
    }
    blankRow(app.console, 22, 78);
    blankRow(app.console, 23, 78);
    return result;
}

ActionResult sortFormats(App& app, FormatTable& table) {
    ActionResult result = sortAfterChoice(app.console, table);
    // sortAfterChoice can return at several points with the pull-down still showing, so it is
    // cleared here for all of them.
    clearArea(app.console, 16, 67, 13, 5, 0, 7);
    return result;
}
