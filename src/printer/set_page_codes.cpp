#include "printer/set_page_codes.h"

#include "printer/code_line.h"
#include "printer/printer_function_list.h"
#include "shell/base/data_files.h"

// Opening for appending first creates a missing file empty, which reads as
// no installed printer. One the user may not write (a shared set-up) still
// opens so, and is read for its codes.
int readPrinterLines(FileSystem& files, std::vector<std::string>& lines) {
    lines.clear();
    {
        TextOutput created;
        if (int error = files.openTextAppend(InstalledPrinterFile, created)) return error;
        if (int error = created.close()) return error;
    }
    TextInput file;
    int error = files.openTextInput(InstalledPrinterFile, file);
    while (error == 0 && !file.atEnd() && lines.size() < printerfunctions::MaxLines) {
        std::string line;
        error = file.readLine(line);
        if (error == 0) lines.push_back(std::move(line));
    }
    int closed = file.close();
    return error != 0 ? error : closed;
}

std::string setPageCodesOf(const std::vector<std::string>& lines) {
    PrinterFunctionList list = functionListOf(lines);
    int entry = list.setPageEntry;
    if (entry < 1 || entry > static_cast<int>(list.codeLines.size())) return {};
    return codeBytes(list.codeLines[static_cast<std::size_t>(entry) - 1]);
}

int readSetPageCodes(FileSystem& files, std::string& codes) {
    std::vector<std::string> lines;
    int error = readPrinterLines(files, lines);
    codes = error == 0 ? setPageCodesOf(lines) : std::string();
    return error;
}
