#pragma once
// The main screen: title row with date and clock, the menu bar and its
// pull-downs. The functions it opens are handed in, so the shell needs to know
// nothing of the subsystems above it.
#include <functional>
#include <string>

#include "app/app.h"
#include "shell/ui/sideways_exit.h"

struct MainMenuActions {
    std::function<void(const std::string& operation)> createWorksheet;
    std::function<void()> browseFormats;
    std::function<void()> printFormatList;
    std::function<void(int mode)> fileUtility;  // 1 load, 2 backup, 3 delete
    std::function<void()> editHeaders;
    std::function<void(int year, int month, const std::string& day)> showCalendar;
    std::function<void()> printerFunction;
    std::function<void()> installPrinter;
    std::function<void()> editCustomPrinter;
    std::function<SidewaysExit()> showHelp;
};

// Draws the title row and runs the bar until the exit question is answered "Y".
void runMainMenu(App& app, const MainMenuActions& actions);

// The two pages of "Register".
SidewaysExit showInformation(App& app);

// The clock of the title row: " 9:30 am ", " 12:05 pm ".
std::string clockText(const std::string& time24);
// "March 5 2026" from "03-05-2026".
std::string spelledOutDate(const CalendarDate& date);
