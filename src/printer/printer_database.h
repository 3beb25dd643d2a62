#pragma once
// The printer database that comes with the program, SUMWELL3.PDB: a line
// starting with "*" starts a printer (its name follows the first two
// characters), every other line is a code line of the printer above it.
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "shell/base/data_files.h"

namespace printerdb {
constexpr int MaxPrinters = 10;   // reading stops at the tenth printer line
constexpr int MaxCodeLines = 15;  // later lines of a printer are ignored
constexpr int InstalledLines = 12;
}  // namespace printerdb

struct DatabasePrinter {
    std::string name;  // "^" hot-key mark included
    std::vector<std::string> codeLines;
};

struct PrinterDatabase {
    std::vector<DatabasePrinter> printers;
    // Number (from 1) of the printer named "Custom", 0 when there is none.
    int customEntry = 0;

    // Takes the next line of the file; false once no further line may be read.
    bool addLine(const std::string& line);
};

// The name as the list shows it would read, with its first "^" removed.
std::string withoutHotMark(std::string_view name);

// The lines a database printer is installed with: its code lines in order up
// to the first empty one, at most twelve.
std::vector<std::string> installedCodeLines(const DatabasePrinter& printer);

// Reads the database as guarded operations in the group in force; false when
// the user abandoned a step (whatever was read before stays in `database`).
bool readPrinterDatabase(App& app, PrinterDatabase& database);
