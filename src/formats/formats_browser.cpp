/*
 * Shows the saved formats as a paged list and runs an action on the one picked. browseFormats
 * loads the table, then loops: it draws the page, lets PullDownMenu take a key, turns page and
 * position into table.currentFormat and hands over to formatActions. The ActionResult that comes
 * back decides which page and position are shown next. Changes made by the actions stay in memory
 * until Esc, when leaveList writes them if changeMark asks for it.
 */
#include "formats/formats_browser.h"

#include <algorithm>

#include "formats/format_view.h"
#include "formats/formats_file.h"
#include "shell/base/number_text.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"

namespace {
constexpr int PerPage = 10;

// A negative count would turn into a huge size_t, so it is raised to 0 and gives an empty line.
std::string line(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), char(cp437::Horizontal));
}

int textLength(int number) {
    return static_cast<int>(numberText(number).size());
}
}  // namespace

// Rounds up: 40 formats give 49 / 10 = 4 pages, 41 give 50 / 10 = 5. The lower limit of 1 keeps
// the clamp in browseFormats valid for an empty table.
int pageCountOf(int formatCount) {
    return std::max(1, (formatCount + PerPage - 1) / PerPage);
}

std::vector<std::string> pageEntries(const FormatTable& table, int page) {
    if (table.formatCount == 0) return {"No saved formats"};
    std::vector<std::string> entries;
    // Slots count from 1, so page 3 starts at (3 - 1) * 10 + 1 = 21; the loop also stops at
    // formatCount, which leaves the last page short.
    int first = (page - 1) * PerPage + 1;
    for (int i = first; i < first + PerPage && i <= table.formatCount; ++i) {
        const FormatRecord& record = table.slot(i);
        entries.push_back(record.name() + "  " + record.operationName().substr(0, 1));
    }
    return entries;
}

// The rule gives up as many characters as the two numbers take, so the footer does not grow when
// either gains a digit.
std::string pageFooter(int page, int pageCount) {
    if (pageCount == 1) return line(24);
    std::string arrows{char(cp437::ArrowDown), char(cp437::ArrowUp)};
    return " Pg " + arrows + " " + line(12 - textLength(pageCount) - textLength(page)) + " " +
           bareNumber(page) + " of " + bareNumber(pageCount) + " ";
}

int countBoxWidth(int formatCount) {
    return textLength(formatCount) + 10;
}

namespace {
void showCount(Console& console, int formatCount) {
    int width = countBoxWidth(formatCount);
    ShadowBox(console, 18, 55, width, 2, 1, 3);
    console.locate(19, 56, false);
    console.setColor(0, 3);
    console.printText(printedNumber(formatCount) + "of 100");
    escOnlyHelpLine(console);
    // Keys typed ahead are dropped first, so that an earlier Esc cannot close the box before it is
    // seen.
    flushKeys(console);
    while (console.waitKey() != keys::Esc) {
    }
    // Two columns and one row more than the box itself, to take its shadow away too.
    clearArea(console, 18, 55, width + 2, 3, 0, 7);
}

// chooseAction passes only 2, 3, 4 and 6, so the default case is Sort.
ActionResult runAction(App& app, FormatTable& table, int choice) {
    switch (choice) {
        case 2:
            return locateFormat(app, table);
        case 3:
            return renameFormat(app, table);
        case 4:
            return deleteFormat(app, table);
        default:
            return sortFormats(app, table);
    }
}

// Loops until the user leaves with Esc, has viewed a format, or an action ends with a result the
// list must react to. Count, and an action that was cancelled or abandoned, bring the menu back
// with View highlighted.
ActionResult chooseAction(App& app, FormatTable& table) {
    const Menu menu{{"View", "Locate", "Rename", "Delete", "-", "Count", "Sort"}, "Format", "List"};
    for (;;) {
        int highlighted = 1;
        MenuResult picked =
            PullDownMenu(app.console, 5, 67, menu, MenuForm::VerticalList, highlighted);
        // An abandoned action may have left the flag set; the test after runAction must see only
        // what the next action does.
        app.abortFlag = AbortFlag::Clear;
        if (picked.ending == MenuEnding::Esc) return ActionResult::Cancelled;
        // The "-" separator takes no entry number: Count is 5 and Sort 6, although they stand
        // sixth and seventh in the menu's list.
        switch (picked.entry) {
            case 1:
                viewFormat(app, table);
                return ActionResult::Done;
            case 5:
                showCount(app.console, table.formatCount);
                break;
            case 2:
            case 3:
            case 4:
            case 6: {
                ActionResult result = runAction(app, table, picked.entry);
                if (app.abortFlag == AbortFlag::Clear && result != ActionResult::Cancelled)
                    return result;
                break;
            }
            default:
                break;
        }
    }
}
}  // namespace

// The menu area is cleared here, once for every way out of chooseAction.
ActionResult formatActions(App& app, FormatTable& table) {
    ActionResult result = chooseAction(app, table);
    clearArea(app.console, 5, 67, 12, 11, 0, 7);
    return result;
}

namespace {
// Where the list stands between rounds of browseFormats. Page and highlighted both count from 1;
// highlighted is the position within the page and is passed to PullDownMenu, which starts from it
// and updates it.
struct ListState {
    int page = 1;
    int highlighted = 1;
    bool frameDrawn = false;
};

void drawPage(Console& console, ListState& state) {
    if (state.frameDrawn) {
        // The frame and shadow stay after the first drawing; this area lies one cell inside the
        // box on each side, so only old entries go.
        clearArea(console, 5, 38, 25, 9, 1, 3);
    } else {
        ShadowBox(console, 4, 37, 27, 11, 1, 3);
        state.frameDrawn = true;
    }
}

void drawFooter(Console& console, int page, int pageCount) {
    console.locate(15, 39, false);
    console.setColor(1, 3);
    console.printText(pageFooter(page, pageCount));
}

void reportNotFound(Console& console) {
    alertLine(console, 30, " String not found ");
    console.sleepFor(1000);
}

Menu listMenu(const FormatTable& table, int page) {
    return {pageEntries(table, page), "Name" + line(15) + "Type", ""};
}

void leaveList(App& app, FormatTable& table) {
    app.abortFlag = AbortFlag::Clear;
    // Only changes made in the list are written here; a ChangedBySave mark belongs to saveFormat,
    // which does its own rewrite.
    if (table.changeMark == ChangeMark::ChangedInList) rewriteFormatsFile(app, table);
}
}  // namespace

void browseFormats(App& app, FormatTable& table) {
    ErrorGroupScope group(app, ErrorGroup::Formats);
    Console& console = app.console;
    app.abortFlag = AbortFlag::Clear;
    loadFormatsIfNeeded(app, table);
    // Without a loaded table there is nothing to list, so an abandoned load ends before anything
    // of the list is drawn.
    if (app.abortFlag != AbortFlag::Clear) return;
    ListState state;
    bool drawEntries = true;
    for (;;) {
        // Counted afresh each round, so that a table that shrank cannot leave state.page past the
        // last page.
        int pageCount = pageCountOf(table.formatCount);
        state.page = std::clamp(state.page, 1, pageCount);
        if (drawEntries) drawPage(console, state);
        drawEntries = false;
        drawFooter(console, state.page, pageCount);
        MenuForm form = table.formatCount == 0 ? MenuForm::ViewOnly : MenuForm::PagedList;
        MenuResult result =
            PullDownMenu(console, 4, 37, listMenu(table, state.page), form, state.highlighted);
        if (result.ending == MenuEnding::Esc) return leaveList(app, table);
        if (result.ending == MenuEnding::PgUp || result.ending == MenuEnding::PgDn) {
            bool up = result.ending == MenuEnding::PgUp;
            // Paging wraps round: PgUp on page 1 of 5 goes to page 5, PgDn on page 5 to page 1.
            state.page = up ? (state.page == 1 ? pageCount : state.page - 1)
                            : (state.page == pageCount ? 1 : state.page + 1);
            state.highlighted = 1;
            drawEntries = true;
            continue;
        }
        // The "No saved formats" line is no slot, and an entry outside the page must not become
        // currentFormat.
        if (result.entry < 1 || result.entry > PerPage || table.formatCount == 0) continue;
        // Covers the page arrows at the left of the footer while the action menu has the keys;
        // drawFooter puts them back in the next round.
        console.locate(15, 39, false);
        console.setColor(1, 3);
        console.printText(line(9));
        // The position highlighted, not the entry number, names the slot: a
        // stored name that begins with "-" shows as a separator line.
        table.currentFormat = (state.page - 1) * PerPage + state.highlighted;
        app.abortFlag = AbortFlag::Clear;
        switch (formatActions(app, table)) {
            case ActionResult::Cancelled:
                break;
            case ActionResult::Located:
                // The reverse of the slot sum above: slot 24 gives page (24 + 9) / 10 = 3 and
                // position 24 - 20 = 4, while slot 20 gives page 2, position 10.
                state.page = (table.currentFormat + PerPage - 1) / PerPage;
                state.highlighted = table.currentFormat - (state.page - 1) * PerPage;
                drawEntries = true;
                break;
            case ActionResult::NotFound:
                reportNotFound(console);
                break;
            case ActionResult::Done:
                // The order or number of formats may have changed, so the old position means
                // nothing and the list starts again at the top.
                state.page = 1;
                state.highlighted = 1;
                drawEntries = true;
                break;
        }
    }
}
