#include "printer/printer_function_list.h"

#include <algorithm>

#include "printer/code_line.h"

namespace {

// A name the list could not show as an ordinary entry: an empty one would end
// the list there, and a leading "-" would make it a separator that cannot be
// chosen. A blank in front keeps it an entry of its own.
std::string entryText(std::string_view name) {
    std::string entry(name.substr(0, printerfunctions::NameWidth));
    if (entry.empty() || entry[0] == '-') entry.insert(0, 1, ' ');
    return entry;
}

}  // namespace

PrinterFunctionList functionListOf(const std::vector<std::string>& lines) {
    PrinterFunctionList list;
    std::size_t count = std::min<std::size_t>(lines.size(), printerfunctions::MaxLines);
    if (count > 0) list.title = lines[0].substr(0, printerfunctions::NameWidth);
    for (std::size_t k = 1; k < count; ++k) {
        std::string_view name = functionName(lines[k]);
        list.entries.push_back(entryText(name));
        list.codeLines.push_back(lines[k]);
        if (name == "Set Page") list.setPageEntry = static_cast<int>(k);
    }
    if (count == 1 && !lines[0].empty() && lines[0] != "None")
        list.entries.push_back(printerfunctions::NoCodes);
    else if (count <= 1)
        list.entries.push_back(printerfunctions::NoPrinter);
    return list;
}
