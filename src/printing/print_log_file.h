#pragma once
// The print log on the disk, in the current directory: records appended one
// line each and forced to the disk, and the whole log read back.
#include <string>

#include "printing/print_log.h"
#include "shell/platform/file_system.h"

// Appends the record on a line of its own, even after a line that a crash
// cut short, and syncs it. 0 or the error number; nothing is reported here,
// since a run never fails for its log.
int appendToPrintLog(FileSystem& files, const PrintRecord& record);

// The log's bytes; `exists` false (and 0) when there is no log yet.
int readPrintLogFile(FileSystem& files, std::string& text, bool& exists);
