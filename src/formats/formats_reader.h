#pragma once
// The formats file SUMWELL3.DAT read without a screen, at most 100 records.
#include "formats/format_table.h"
#include "shell/platform/file_system.h"

// Fills the table from the formats file: 0, or the error number of the step
// that failed (the table is then as it was).
int readFormats(FileSystem& files, FormatTable& table);
