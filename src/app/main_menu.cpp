/*
 * Runs the main menu: a title bar on row 2, the pull-down menus under it, and the date and clock
 * on row 1. The main loop redraws, waits for a bar key and acts on it, and ends only when the user
 * confirms leaving. Opening a title shows its menus, calls the matching action and answers how the
 * last menu was left; a sideways exit then moves the bar to the neighbouring title. An action that
 * was not supplied is skipped.
 */
#include "app/main_menu.h"

#include <array>

#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"

namespace {

// The values index Titles, so both must keep the same order. TitleCount stays last, as it is the
// size of the array and the modulus in wrapTitle.
enum Title { Worksheets, Files, Utilitys, Help, Register, TitleCount };

const std::array<std::string, TitleCount> Titles = {"Worksheets", "Files", "Utilitys", "Help",
                                                    "Register"};

const std::string TitleGap(7, ' ');

// Wide enough for "September 30 2026", so a shorter date leaves nothing behind.
constexpr int DateWidth = 17;

// A little past the minute, so the wait never wakes just before it changes.
constexpr int ClockMarginMs = 50;

// The openers act on entry numbers counted from 1, so reordering the names in these menus changes
// what a choice runs.
const Menu WorksheetsMenu{{"Create", "Recall"}, "", ""};
const Menu CreateMenu{{"Addition", "Subtraction", "Multiplication", "Division", "Variety"}, "", ""};
const Menu RecallMenu{{"View list", "Print list"}, "Formats", ""};
const Menu FilesMenu{{"Load", "Backup", "Delete"}, "", ""};
// The dash has no number of its own: openUtilitys takes Install printer as 4 and Edit custom
// printer as 5.
const Menu UtilitysMenu{
    {"Headers", "Calendar", "Printer", "-", "Install printer", "Edit custom printer"}, "", ""};

std::string barText() {
    std::string text;
    for (const std::string& title : Titles) text += TitleGap + title;
    return text + TitleGap;
}

// Must add up the same gaps and titles as barText, or the highlight would miss its title. Files,
// for example, starts at 1 + 2 * 7 + 10 = column 25.
int titleColumn(int title) {
    int column = 1;
    for (int i = 0; i <= title; ++i) column += static_cast<int>(TitleGap.size());
    for (std::size_t i = 0; i < static_cast<std::size_t>(title); ++i)
        column += static_cast<int>(Titles[i].size());
    return column;
}

// Adding TitleCount first keeps the remainder from being negative: -1 becomes 4, the last title,
// and 5 becomes 0.
int wrapTitle(int title) {
    return (title + TitleCount) % TitleCount;
}

void drawTopRows(Console& console) {
    console.setColor(3, 1);
    console.locate(1, 1, false);
    console.skip(80);
    console.locate(1, 31);
    console.printText(" SUMWELL 3 v2.5 ");
    console.setColor(0, 3);
    console.locate(2, 1);
    console.skip(80);
}

void drawKeyHelp(Console& console) {
    std::string arrows = {static_cast<char>(cp437::ArrowLeft), static_cast<char>(cp437::ArrowDown),
                          static_cast<char>(cp437::ArrowRight)};
    keyHelpLine(console, "   <Esc> - exit" + std::string(12, ' ') + "Arrow keys (" + arrows +
                             ") to move" + std::string(10, ' ') + "<Enter> - select   ");
}

// Writes the whole bar in the plain colour first, which removes the highlight of the title that
// was current before.
void drawBar(Console& console, int current) {
    console.setColor(0, 3);
    console.locate(2, 1);
    console.printText(barText());
    console.setColor(7, 4);
    console.locate(2, titleColumn(current));
    console.printText(Titles[static_cast<std::size_t>(current)]);
}

// Draws date and clock and answers the date it read.
CalendarDate drawClock(App& app) {
    CalendarDate date = app.clock.today();
    std::string shown = spelledOutDate(date);
    shown.resize(DateWidth, ' ');
    Console& console = app.console;
    console.setColor(3, 1);
    console.locate(1, 2);
    console.printText(shown);
    console.locate(1, 71);
    console.printText(clockText(app.clock.currentTime()));
    return date;
}

bool isBarKey(const Key& key) {
    return key == keys::Right || key == keys::Left || key == keys::Down || key == keys::Enter ||
           key == keys::Esc;
}

// Sleeps until a key comes or the minute turns, so the clock stays right
// without waking the program in between.
Key waitForBarKey(App& app, CalendarDate& date) {
    for (;;) {
        // Read again on each turn, so the caller gets the date that was on screen when the key
        // came, even after midnight has passed.
        date = drawClock(app);
        Key key = app.console.waitKeyFor(app.clock.millisecondsToNextMinute() + ClockMarginMs);
        if (isBarKey(key)) return key;
    }
}

bool exitConfirmed(Console& console) {
    ShadowBox(console, 12, 26, 29, 2, 1, 3);
    console.setColor(0, 3);
    console.locate(13, 31);
    console.printText("Exit program: Y/N ? ");
    // Esc counts as no, so pressing it twice does not leave the program.
    if (waitForChoice(console, {"Y", "N", keys::Esc}) == "Y") {
        console.setColor(7, 0);
        console.clearScreen();
        return true;
    }
    clearArea(console, 12, 26, 30, 4, 0, 7);
    return false;
}

template <class Action, class... Args>
void run(const Action& action, const Args&... args) {
    if (action) action(args...);
}

MenuResult pullDown(Console& console, int row, int col, const Menu& menu) {
    // A new local on each call, so every menu starts at its first entry and not where it was last
    // left.
    int highlighted = 1;
    return PullDownMenu(console, row, col, menu, MenuForm::Bar, highlighted);
}

// Each opener answers how the last menu it showed was left.
MenuResult openWorksheets(App& app, const MainMenuActions& actions) {
    // A second menu's result replaces the first one's, so leaving it with Right or Left moves the
    // bar, and leaving it with Esc returns to the bar instead of the first menu.
    MenuResult choice = pullDown(app.console, 3, 8, WorksheetsMenu);
    if (choice.entry == 1) {
        MenuResult operation = pullDown(app.console, 7, 4, CreateMenu);
        int entry = operation.entry;
        // Keeps out results that chose no entry, which would index outside the list. Entry 3
        // passes on the name at index 2, "Multiplication".
        if (entry >= 1 && entry <= static_cast<int>(CreateMenu.entries.size()))
            run(actions.createWorksheet, CreateMenu.entries[static_cast<std::size_t>(entry - 1)]);
        return operation;
    }
    if (choice.entry != 2) return choice;
    MenuResult recall = pullDown(app.console, 4, 20, RecallMenu);
    if (recall.entry == 1) run(actions.browseFormats);
    if (recall.entry == 2) run(actions.printFormatList);
    return recall;
}

MenuResult openFiles(App& app, const MainMenuActions& actions) {
    MenuResult choice = pullDown(app.console, 3, 22, FilesMenu);
    // The action gets the bare entry number: 1 for Load, 2 for Backup, 3 for Delete.
    if (choice.entry >= 1 && choice.entry <= 3) run(actions.fileUtility, choice.entry);
    return choice;
}

MenuResult openUtilitys(App& app, const MainMenuActions& actions, const CalendarDate& date) {
    MenuResult choice = pullDown(app.console, 3, 29, UtilitysMenu);
    switch (choice.entry) {
        case 1:
            run(actions.editHeaders);
            break;
        case 2:
            run(actions.showCalendar, date.year, date.month, numberText(date.day));
            break;
        case 3:
            run(actions.printerFunction);
            break;
        case 4:
            run(actions.installPrinter);
            break;
        case 5:
            run(actions.editCustomPrinter);
            break;
        default:
            break;
    }
    return choice;
}

// Runs the current title's function and answers the title current afterwards.
int openTitle(App& app, const MainMenuActions& actions, int current, const CalendarDate& date) {
    SidewaysExit sideways = SidewaysExit::None;
    switch (current) {
        case Worksheets:
            sideways = sidewaysExit(openWorksheets(app, actions));
            break;
        case Files:
            sideways = sidewaysExit(openFiles(app, actions));
            break;
        case Utilitys:
            sideways = sidewaysExit(openUtilitys(app, actions, date));
            break;
        case Help:
            // Help has no pull-down menu; its action shows the screen and answers the sideways
            // exit itself.
            sideways = actions.showHelp ? actions.showHelp() : SidewaysExit::None;
            break;
        default:
            sideways = showInformation(app);
            break;
    }
    // Wipes rows 3 to 22 after whatever was shown, leaving the bar above and the key help below
    // alone.
    clearArea(app.console, 3, 4, 76, 20, 0, 7);
    // The neighbouring title only becomes current; its menu stays closed until the next Down or
    // Enter.
    if (sideways == SidewaysExit::Right) return wrapTitle(current + 1);
    if (sideways == SidewaysExit::Left) return wrapTitle(current - 1);
    return current;
}

}  // namespace

std::string clockText(const std::string& time24) {
    int hour = roundToInt16(textToNumber(time24.substr(0, 2)));
    // Hour 0 becomes 12 am, 12 stays 12 pm and 13 becomes 1 pm.
    int hour12 = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    // Takes the colon and the minutes and drops any seconds: "13:45:10" gives ":45". A text
    // shorter than five characters counts as the full hour.
    std::string minutes = time24.size() >= 5 ? time24.substr(2, 3) : ":00";
    return numberText(hour12) + minutes + (hour < 12 ? " am " : " pm ");
}

std::string spelledOutDate(const CalendarDate& date) {
    static const std::array<const char*, 12> Months = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // A month outside 1 to 12 gives an empty name instead of reading past the array.
    std::string name =
        date.month >= 1 && date.month <= 12 ? Months[static_cast<std::size_t>(date.month - 1)] : "";
    return name + numberText(date.day) + " " + std::to_string(date.year);
}

void runMainMenu(App& app, const MainMenuActions& actions) {
    // Holds for the whole loop, and the caller's group comes back on return.
    ErrorGroupScope group(app, ErrorGroup::Menu);
    Console& console = app.console;
    console.setColor(1, 7);
    console.clearScreen();
    int current = Worksheets;
    // Filled by waitForBarKey before openTitle reads it.
    CalendarDate date;
    for (;;) {
        // The top rows are drawn again too: a function may have cleared them.
        drawTopRows(console);
        drawKeyHelp(console);
        drawBar(console, current);
        flushKeys(console);
        Key key = waitForBarKey(app, date);
        if (key == keys::Esc) {
            // When the user declines, the next turn of the loop redraws the bar with the same
            // title current.
            if (exitConfirmed(console)) return;
        } else if (key == keys::Right || key == keys::Left) {
            current = wrapTitle(current + (key == keys::Right ? 1 : -1));
        } else {
            // Only Down and Enter are left here, since waitForBarKey lets no other keys through.
            current = openTitle(app, actions, current, date);
        }
    }
}
