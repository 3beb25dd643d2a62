#pragma once
// The one selection widget: a framed list with one entry highlighted, moved
// with the arrows and chosen with Enter or the entry's hot letter.
#include <string>
#include <vector>

#include "shell/ui/console.h"
#include "shell/ui/sideways_exit.h"

struct Menu {
    // At most 15 are shown. "^" marks the hot letter; a leading "-" makes a separator.
    std::vector<std::string> entries;
    std::string heading;        // centred on the top frame line
    std::string secondHeading;  // centred on the separator row
};

// How a menu is drawn and left.
enum class MenuForm {
    Bar,  // the main menu's pull-downs
    VerticalList,
    NoEscape,
    PagedList,
    ViewOnly,
};

// How a menu was left: an entry chosen (Enter or its hot letter), or one of
// the keys that end the menu in its form.
enum class MenuEnding { Chosen, Esc, Left, Right, PgUp, PgDn };

struct MenuResult {
    MenuEnding ending = MenuEnding::Esc;
    int entry = 0;  // the chosen entry's number, counted without the separator; 0 unless Chosen
    bool operator==(const MenuResult&) const = default;
};

// Left and Right move the menu bar on; every other ending stays.
SidewaysExit sidewaysExit(const MenuResult& result);

// What a menu is drawn from, worked out before anything is drawn.
struct MenuLayout {
    std::vector<std::string> shown;  // displayed texts, separators as frame lines
    std::vector<int> hotIndex;       // the hot letter's index in `shown`, -1 for none
    std::string hotLetters;          // upper-cased, the separator left out
    int separator = 0;               // position of the separator that counts; 0 for none
    int width = 0;                   // widest entry or heading; the frame is 4 wider
    int count() const { return static_cast<int>(shown.size()); }
};

// Entries and headings wider than `maxWidth` are cut to it when drawn.
MenuLayout layoutMenu(const Menu& menu, int maxWidth = 76);

// Draws the menu with its top-left corner at (row, col), runs its key loop and
// answers how it was left. `highlighted` is the position highlighted first
// (separator counted) and, on return, the position highlighted last.
MenuResult PullDownMenu(Console& console, int row, int col, const Menu& menu, MenuForm form,
                        int& highlighted);
