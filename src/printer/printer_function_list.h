#pragma once
// What the installed-printer file offers: its name as the list title and one
// entry per code line, or a placeholder entry with nothing behind it.
#include <string>
#include <vector>

namespace printerfunctions {
constexpr int MaxLines = 13;  // the name and twelve code lines
constexpr int NameWidth = 15;
inline const std::string NoPrinter = "No installed printer";
inline const std::string NoCodes = "No printer codes";
}  // namespace printerfunctions

struct PrinterFunctionList {
    std::string title;
    std::vector<std::string> entries;
    // codeLines[k - 1] is sent for entry k; empty for a placeholder.
    std::vector<std::string> codeLines;
    // The last entry named exactly "Set Page", 0 when none is.
    int setPageEntry = 0;
};

// `lines` are those read from the installed-printer file (at most 13 used).
PrinterFunctionList functionListOf(const std::vector<std::string>& lines);
