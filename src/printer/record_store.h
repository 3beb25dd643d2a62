#pragma once
// A data file of fixed-length records, read into an editor's table whole and
// written back whole. Every step is a guarded operation in the group in force.
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/guarded_replacement.h"
#include "shell/base/file_stamp.h"

// The records as read, and the version of the file they came from.
struct StoredRecords {
    std::vector<std::string> records;
    FileStamp stamp;
};

// Reads records 1 to at most `maxRecords`; a missing file is created empty,
// and an incomplete last record is not read. False when the user abandoned a
// step.
bool readRecords(App& app, std::string_view name, int recordLength, int maxRecords,
                 StoredRecords& stored);

// Writes records[0 .. count-1], each padded with blanks or cut to the record
// length, as records 1 to count; every byte of the file past record `count`
// stays. The new version replaces the old one in one step: a crash leaves one
// or the other whole, and the file never gets shorter. When another copy of
// the program saved the file since `base` was read, the two are merged record
// by record where only one copy changed a record; where both changed the same
// one, or the other emptied the file, nothing is written (ChangedMeanwhile).
Replaced replaceRecords(App& app, std::string_view name, int recordLength, int maxRecords,
                        const StoredRecords& base, const std::vector<std::string>& records,
                        int count);
