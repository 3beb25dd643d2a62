#pragma once
// Lists the installed printer's functions and sends their bytes.
#include <string>

#include "shell/app.h"

namespace printermode {
constexpr int MainMenu = 0;
constexpr int OptionsSetup = 1;    // print options, origin 1
constexpr int OptionsBrowser = 2;  // print options, origin 2
constexpr int SendSetPage = 4;
constexpr int SetPageAsText = 5;
}  // namespace printermode

// abortFlag is left at 3 when a printer error was abandoned in mode 4.
constexpr int printerAbandoned = 3;

// `codes` receives the "Set Page" bytes in mode 5 and is empty otherwise.
// Modes 0, 1 and 2 end a printer job after each sending; in mode 4 the bytes
// join the job of the caller (the print run), which ends it.
void sendPrinterFunction(App& app, int mode, std::string& codes);
