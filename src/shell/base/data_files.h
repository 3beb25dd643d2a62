#pragma once
// The names of the program's own files in the current directory: its stores,
// which the subsystems read and write and the file utility copies, and the
// files that come with it.
#include <array>
#include <string_view>

inline constexpr std::string_view FormatsFileName = "SUMWELL3.DAT";
inline constexpr std::string_view HeaderFileName = "SUMWELL3.HDR";
inline constexpr std::string_view InstalledPrinterFile = "SUMWELL3.PRN";
inline constexpr std::string_view CustomCodeFile = "SUMWELL3.PRC";
inline constexpr std::string_view PrinterDatabaseFile = "SUMWELL3.PDB";
inline constexpr std::string_view HelpFileName = "SUMWELL3.HLP";
inline constexpr std::string_view PrintLogFileName = "SUMWELL3.LOG";

// Every one of them, for what must never be written over with something else.
inline constexpr std::array<std::string_view, 7> OwnFileNames{
    FormatsFileName,     HeaderFileName, InstalledPrinterFile, CustomCodeFile,
    PrinterDatabaseFile, HelpFileName,   PrintLogFileName};
