#pragma once
// The help viewer: the "Help Index" list of topics and a pager through the
// pages of the help book SUMWELL3.HLP.
#include <string>
#include <string_view>

#include "app/app.h"
#include "shell/ui/sideways_exit.h"

// One topic of the index: "12Printers" gives page 12 and "Printers"; "7Calendar"
// gives page 7 and "Calendar".
struct HelpIndexEntry {
    int page = 1;
    std::string title;
};
HelpIndexEntry parseIndexLine(std::string_view line);

// The index ends at a line that is empty or begins with "*" or a blank.
bool endsHelpIndex(std::string_view line);

// None when left by Esc, an abandoned error or paging back from page 1;
// Right or Left when the index was left with that key.
SidewaysExit showHelp(App& app);
