#pragma once
// The installed printer file SUMWELL3.PRN read without a screen: its lines,
// and the bytes of its "Set Page" function that open every print run.
#include <string>
#include <vector>

#include "shell/platform/file_system.h"

// At most the lines a function list takes; a missing file is created empty
// and has none. 0 or the error number of the read (the file is closed again
// either way).
int readPrinterLines(FileSystem& files, std::vector<std::string>& lines);

// The "Set Page" codes of those lines as bytes; empty when there are none.
std::string setPageCodesOf(const std::vector<std::string>& lines);

// The installed printer's "Set Page" codes into `codes`, nothing sent.
// 0 or the error number of the read.
int readSetPageCodes(FileSystem& files, std::string& codes);
