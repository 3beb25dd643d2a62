/*
 * Wires the main menu to the program's parts and runs it. Each menu entry becomes a lambda that
 * passes on the App, and those that deal with saved formats share one table. The lambdas hold
 * references to locals of runProgram, so they may be called while runMainMenu runs but not kept
 * beyond it.
 */
#include "program.h"

#include <string>

#include "app/main_menu.h"
#include "formats/format_list.h"
#include "formats/format_table.h"
#include "formats/formats_browser.h"
#include "formats/formats_file.h"
#include "formats/save_format.h"
#include "printer/custom_printer_editor.h"
#include "printer/header_editor.h"
#include "printer/install_printer.h"
#include "printer/printer_function.h"
#include "printing/page_header.h"
#include "printing/print_options.h"
#include "utilities/calendar.h"
#include "utilities/file_utility.h"
#include "utilities/help_viewer.h"
#include "worksheet/worksheet_setup.h"

void runProgram(App& app) {
    // Loaded on first use and kept until the program ends.
    FormatTable formats;

    // Worksheet setup reaches saving and printing through these two, without holding the table
    // itself.
    SetupOutlets outlets{
        [&](const WorksheetFormat& format) { saveFormat(app, formats, format); },
        [&](const WorksheetFormat& format, Origin origin) { printOptions(app, format, origin); }};

    MainMenuActions actions;
    actions.createWorksheet = [&](const std::string& name) {
        WorksheetSetup(app, operationNamed(name), outlets);
    };
    actions.browseFormats = [&] { browseFormats(app, formats); };
    actions.printFormatList = [&] { printFormatList(app, formats); };
    actions.fileUtility = [&](int mode) {
        // The file utility gets a way to have the shared table loaded, not the table.
        fileUtility(app, mode, [&] { loadFormats(app, formats); });
    };
    actions.showCalendar = [&](int year, int month, const std::string& day) {
        showCalendar(app, year, month, day);
    };
    // The one action whose result goes back to the menu.
    actions.showHelp = [&] { return showHelp(app); };
    actions.editHeaders = [&] { editHeaders(app, sampleHeadingPrinter(app)); };
    actions.printerFunction = [&] { sendPrinterFunction(app, FunctionListPlace::MainMenu); };
    actions.installPrinter = [&] { installPrinter(app); };
    actions.editCustomPrinter = [&] { editCustomPrinter(app); };
    runMainMenu(app, actions);
}
