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

// abortFlag is left at 3 when a printer error was abandoned while the "Set
// Page" codes were sent.
constexpr int PrinterAbandoned = 3;

// Shows the function list and sends the function chosen, each sending as its
// own printer job; from the main menu the list comes back until Esc.
void sendPrinterFunction(App& app, FunctionListPlace place);

// Sends the "Set Page" codes without a list; they join the job of the caller
// (the print run), which ends it. Answers the codes, as setPageCodes does.
std::string sendSetPageCodes(App& app);

// The "Set Page" codes as text, nothing sent; empty when there are none.
std::string setPageCodes(App& app);
