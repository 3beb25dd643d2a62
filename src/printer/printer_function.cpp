#include "printer/printer_function.h"

#include <vector>

#include "app/error_trap.h"
#include "app/printer_job.h"
#include "printer/code_line.h"
#include "printer/install_printer.h"
#include "printer/printer_function_list.h"
#include "printer/set_page_codes.h"
#include "shell/platform/file_system.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"

namespace {

struct ListPlace {
    int row;
    int col;
};

ListPlace listPlace(FunctionListPlace place) {
    if (place == FunctionListPlace::OptionsSetup) return {5, 52};
    if (place == FunctionListPlace::OptionsBrowser) return {9, 8};
    return {5, 54};
}

bool readInstalledPrinter(App& app, std::vector<std::string>& lines) {
    return guarded(app, [&] { return readPrinterLines(app.files, lines); });
}

// Each byte is its own guarded send, so a retry after a printer error goes on
// from the byte that failed. False when the user abandoned.
bool sendCodes(App& app, const std::string& codes) {
    for (char code : codes) {
        const std::string byte(1, code);
        if (!guarded(app, [&] { return app.printer.sendCodes(byte); })) return false;
    }
    return true;
}

const std::string* codeLineOf(const PrinterFunctionList& list, int entry) {
    if (entry < 1 || entry > static_cast<int>(list.codeLines.size())) return nullptr;
    return &list.codeLines[static_cast<std::size_t>(entry - 1)];
}

// The "Set Page" code line of the installed printer; none when the file
// could not be read or has no function of that name.
void sendingMessage(Console& console) {
    console.locate(25, 1);
    console.setColor(0, 3);
    console.printText(std::string(28, ' ') + "sending codes to printer" + std::string(28, ' '));
}

// The list opens again after every sending in the main menu's use, and once
// in the print options' use.
// A printer error abandoned while sending, or while handing the job over,
// leaves the function.
void chooseAndSend(App& app, FunctionListPlace place, const PrinterFunctionList& list) {
    Menu menu;
    menu.heading = list.title;
    menu.entries = list.entries;
    ListPlace corner = listPlace(place);
    for (;;) {
        int highlighted = 1;
        MenuResult result = PullDownMenu(app.console, corner.row, corner.col, menu,
                                         MenuForm::VerticalList, highlighted);
        if (result.ending == MenuEnding::Esc) return;
        int choice = result.entry;
        sendingMessage(app.console);
        if (const std::string* line = codeLineOf(list, choice)) {
            PrinterJob job(app, list.entries[static_cast<std::size_t>(choice) - 1]);
            if (!sendCodes(app, codeBytes(*line))) return;
            if (!job.end()) return;
        }
        if (place != FunctionListPlace::MainMenu) return;
    }
}

void leaveList(App& app, FunctionListPlace place) {
    if (place == FunctionListPlace::OptionsSetup) clearArea(app.console, 5, 51, 27, 13, 0, 7);
    if (place == FunctionListPlace::OptionsBrowser) clearArea(app.console, 9, 8, 25, 13, 0, 7);
    app.console.setColor(7, 1);
    app.console.locate(25, 1);
}

}  // namespace

void sendPrinterFunction(App& app, FunctionListPlace place) {
    ErrorGroupScope group(app, ErrorGroup::Printing);
    pleaseWait(app.console);
    std::vector<std::string> lines;
    if (readInstalledPrinter(app, lines)) chooseAndSend(app, place, functionListOf(lines));
    leaveList(app, place);
}

std::string setPageCodes(App& app) {
    ErrorGroupScope group(app, ErrorGroup::Printing);
    pleaseWait(app.console);
    std::vector<std::string> lines;
    return readInstalledPrinter(app, lines) ? setPageCodesOf(lines) : std::string();
}
