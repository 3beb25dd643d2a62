#pragma once
// Lists the installed printer's functions and sends their bytes.
#include <string>

#include "app/app.h"

// Where the function list is opened from; the print options' two places are
// their origins.
enum class FunctionListPlace : int {
    MainMenu = 0,
    OptionsSetup = 1,    // print options, origin 1
    OptionsBrowser = 2,  // print options, origin 2
};

// Shows the function list and sends the function chosen, each sending as its
// own printer job; from the main menu the list comes back until Esc.
void sendPrinterFunction(App& app, FunctionListPlace place);

// The installed printer's "Set Page" codes (see set_page_codes.h) under the
// error trap: empty when the user gave the read up.
std::string setPageCodes(App& app);
