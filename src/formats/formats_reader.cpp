/*
 * Reads the formats file into a copy of the slots and gives that copy to the table only when every
 * step, closing included, has returned 0. readFormats owns the copy, readFormatsFile fills it, and
 * takeFormats sets slots, count, loaded mark and stamp together.
 */
#include "formats/formats_reader.h"

#include <algorithm>
#include <array>
#include <string>

#include "shell/base/data_files.h"

namespace {
// Reads the file into `slots` and `count`: 0 or the error number of the step
// that failed (the file is closed again either way).
int readFormatsFile(FileSystem& files, std::array<FormatRecord, MaxFormats + 1>& slots, int& count,
                    FileStamp& stamp) {
    RecordFile file;
    int error = files.openRecordFile(FormatsFileName, formatrecord::Length, file);
    if (error == 0) {
        stamp = file.stamp();
        error = file.recordCount(count);
    }
    // Keeps the loop inside the array, whose MaxFormats + 1 elements leave index 0 unused by the
    // file's records.
    count = std::clamp(count, 0, MaxFormats);
    for (int i = 1; error == 0 && i <= count; ++i) {
        std::string bytes;
        error = file.getRecord(i, bytes);
        if (error == 0) slots[static_cast<std::size_t>(i)] = FormatRecord::fromBytes(bytes);
    }
    int closed = file.close();
    // The first failure is the one reported; an error from close counts only when all reads went
    // through.
    return error != 0 ? error : closed;
}

void takeFormats(FormatTable& table, const std::array<FormatRecord, MaxFormats + 1>& slots,
                 int count, const FileStamp& stamp) {
    table.slots = slots;
    table.formatCount = count;
    table.formatsLoaded = true;
    table.loadedStamp = stamp;
}
}  // namespace

int readFormats(FileSystem& files, FormatTable& table) {
    // Starts from the present slots, so those beyond the records read keep their old contents.
    auto slots = table.slots;
    int count = 0;
    FileStamp stamp;
    if (int error = readFormatsFile(files, slots, count, stamp)) return error;
    takeFormats(table, slots, count, stamp);
    return 0;
}
