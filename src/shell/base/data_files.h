#pragma once
// The names of the program's own files in the current directory: its stores,
// which the subsystems read and write and the file utility copies, and the
// files that come with it.
#include <string_view>

inline constexpr std::string_view formatsFileName = "SUMWELL3.DAT";
inline constexpr std::string_view headerFileName = "SUMWELL3.HDR";
inline constexpr std::string_view installedPrinterFile = "SUMWELL3.PRN";
inline constexpr std::string_view customCodeFile = "SUMWELL3.PRC";
inline constexpr std::string_view printerDatabaseFile = "SUMWELL3.PDB";
inline constexpr std::string_view helpFileName = "SUMWELL3.HLP";
