#include "printer/printer_database.h"

#include <filesystem>

#include "app/error_trap.h"
#include "shell/platform/file_system.h"

bool PrinterDatabase::addLine(const std::string& line) {
    if (!line.empty() && line[0] == '*') {
        printers.push_back({line.size() > 2 ? line.substr(2) : std::string(), {}});
        // Compared without the mark, so "C^ustom" counts too; with two such printers the later one
        // wins.
        if (withoutHotMark(printers.back().name) == "Custom")
            customEntry = static_cast<int>(printers.size());
    } else if (!printers.empty() && printers.back().codeLines.size() < printerdb::MaxCodeLines) {
        // Lines ahead of the first printer have nowhere to go and are dropped. Empty lines are
        // kept and count towards the limit.
        printers.back().codeLines.push_back(line);
    }
    // The tenth printer line already answers false, so that printer is kept with its name but no
    // code lines.
    return printers.size() < printerdb::MaxPrinters;
}

std::string withoutHotMark(std::string_view name) {
    std::string plain(name);
    if (std::size_t mark = plain.find('^'); mark != std::string::npos) plain.erase(mark, 1);
    return plain;
}

std::vector<std::string> installedCodeLines(const DatabasePrinter& printer) {
    std::vector<std::string> lines;
    for (const std::string& line : printer.codeLines) {
        if (line.empty() || lines.size() == printerdb::InstalledLines) break;
        lines.push_back(line);
    }
    return lines;
}

namespace {

// The shipped copy is looked for afresh on every try, so that a retry after
// the user has put the file in place finds it.
int openDatabase(App& app, TextInput& file) {
    std::string name(PrinterDatabaseFile);
    if (auto shipped = app.files.findShippedFile(PrinterDatabaseFile)) name = shipped->string();
    return app.files.openTextInput(name, file);
}

}  // namespace

bool readPrinterDatabase(App& app, PrinterDatabase& database) {
    TextInput file;
    if (!guarded(app, [&] { return openDatabase(app, file); })) return false;
    bool more = true;
    while (more && !file.atEnd()) {
        std::string line;
        if (!guarded(app, [&] { return file.readLine(line); })) return false;
        more = database.addLine(line);
    }
    return guarded(app, [&] { return file.close(); });
}
