#include "printer/install_printer.h"

#include <string>
#include <vector>

#include "app/error_trap.h"
#include "app/guarded_replacement.h"
#include "printer/custom_codes.h"
#include "printer/printer_database.h"
#include "shell/platform/file_system.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"

namespace {

// The name line and the code lines of the custom printer; the single line
// "Custom" while the custom code file holds nothing.
bool customPrinterLines(App& app, std::vector<std::string>& lines) {
    StoredRecords stored;
    if (!readCustomCodes(app, stored)) return false;
    lines.clear();
    for (const std::string& record : stored.records) lines.push_back(recordText(record));
    if (lines.empty()) lines.push_back("Custom");
    return true;
}

std::vector<std::string> databasePrinterLines(const DatabasePrinter& printer) {
    std::vector<std::string> lines{printer.name};
    for (std::string& line : installedCodeLines(printer)) lines.push_back(std::move(line));
    return lines;
}

int choosePrinter(App& app, const PrinterDatabase& database) {
    Menu menu;
    menu.heading = "Select Printer";
    for (const DatabasePrinter& printer : database.printers) menu.entries.push_back(printer.name);
    int highlighted = 1;
    return PullDownMenu(app.console, 5, 54, menu, MenuForm::VerticalList, highlighted).entry;
}

// Rewrites the installed-printer file through a temporary file, so that a
// crash or an abandoned step leaves the printer installed before whole.
bool writeInstalledPrinter(App& app, const PrinterDatabase& database, int choice) {
    std::vector<std::string> lines;
    if (choice == database.customEntry) {
        if (!customPrinterLines(app, lines)) return false;
    } else {
        lines = databasePrinterLines(database.printers[static_cast<std::size_t>(choice - 1)]);
    }
    // The choice made on this screen is the newest: it replaces whatever
    // another copy installed meanwhile.
    auto write = [&](FileReplacement& replacement) {
        TextOutput file;
        if (!guarded(app, [&] { return replacement.openTemporary(file); })) return false;
        for (const std::string& line : lines)
            if (!guarded(app, [&] { return file.printLine(line); })) return false;
        return guarded(app, [&] { return file.close(); });
    };
    return replaceGuarded(app, InstalledPrinterFile, std::nullopt, write) == Replaced::Done;
}

}  // namespace

void installPrinter(App& app) {
    ErrorGroupScope group(app, ErrorGroup::Printing);
    pleaseWait(app.console);
    PrinterDatabase database;
    if (readPrinterDatabase(app, database) && !database.printers.empty()) {
        int choice = choosePrinter(app, database);
        if (choice >= 1 && choice <= static_cast<int>(database.printers.size())) {
            pleaseWait(app.console);
            if (writeInstalledPrinter(app, database, choice)) {
                app.console.setColor(7, 1);
                app.console.locate(25, 1);
            }
        }
    }
    app.abortFlag = AbortFlag::Clear;
}
