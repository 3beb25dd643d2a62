#pragma once
// The custom code file SUMWELL3.PRC: records of 70 bytes, the printer's name
// (at most 15 characters) first, then up to ten code lines, each padded with
// blanks to the record length.
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "printer/record_store.h"
#include "shell/base/data_files.h"

namespace customcodes {
constexpr int RecordLength = 70;
constexpr int MaxRecords = 11;  // a longer file is read no further
constexpr int NameLength = 15;
}  // namespace customcodes

// The text padded with blanks, or cut, to one record.
std::string asPrinterCodeRecord(std::string_view text);

// The record as a line of text: trailing blanks (and the zero bytes a
// short record is padded with) removed.
std::string recordText(std::string_view record);

// Reads records 1 to at most 11 into `stored`, with the version of the file,
// as guarded operations in the group in force; a missing file is created
// empty. False when the user abandoned a step.
bool readCustomCodes(App& app, StoredRecords& stored);

// Writes records[0 .. count-1] as records 1 to count through a temporary
// file that replaces the old one in one step; the old file is whole until
// then, and the file is never shortened. A file another copy saved since
// `base` was read is merged with, as replaceRecords says.
Replaced writeCustomCodes(App& app, const StoredRecords& base,
                          const std::vector<std::string>& records, int count);
