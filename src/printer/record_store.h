#pragma once
// A data file of fixed-length records, read into an editor's table whole and
// written back whole. Every step is a guarded operation in the group in force.
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.h"

// Reads records 1 to at most `maxRecords` into `records`; a missing file is
// created empty, and an incomplete last record is not read. False when the
// user abandoned a step.
bool readRecords(App& app, std::string_view name, int recordLength, int maxRecords,
                 std::vector<std::string>& records);

// Writes records[0 .. count-1], each padded with blanks or cut to the record
// length, as records 1 to count. They go to `tempName` first, together with
// every byte of the file past record `count`, and that file then replaces the
// old one in one step: a crash leaves one version or the other whole, and the
// file never gets shorter. False when the user abandoned a step; the old file
// is then untouched.
bool replaceRecords(App& app, std::string_view name, std::string_view tempName, int recordLength,
                    const std::vector<std::string>& records, int count);
