#include "formats/formats_file.h"

#include <algorithm>
#include <string>

#include "shell/error_trap.h"
#include "shell/platform/file_system.h"
#include "shell/ui/screen_primitives.h"

namespace {
// Reads the file into `slots` and `count`; false when a step was abandoned.
bool readFormatsFile(App& app, std::array<FormatRecord, maxFormats + 1>& slots, int& count) {
    RecordFile file;
    if (!guarded(app, [&] {
            return app.files.openRecordFile(formatsFileName, formatrecord::Length, file);
        }))
        return false;
    if (!guarded(app, [&] { return file.recordCount(count); })) return false;
    count = std::clamp(count, 0, maxFormats);
    for (int i = 1; i <= count; ++i) {
        std::string bytes;
        if (!guarded(app, [&] { return file.getRecord(i, bytes); })) return false;
        slots[i] = FormatRecord::fromBytes(bytes);
    }
    return guarded(app, [&] { return file.close(); });
}
}  // namespace

void loadFormats(App& app, FormatTable& table) {
    ErrorGroupScope group(app, ErrorGroup::Formats);
    pleaseWait(app.console);
    // Read into a copy so that an abandoned load never leaves the table half
    // one file and half another; the next formats operation loads again.
    auto slots = table.slots;
    int count = 0;
    if (!readFormatsFile(app, slots, count)) {
        table.formatsLoaded = false;
        return;
    }
    table.slots = slots;
    table.formatCount = count;
    table.formatsLoaded = true;
}

namespace {
// TEMP.DAT starts empty, so nothing of an earlier abandoned rewrite leaks in.
bool createEmptyTempFile(App& app, RecordFile& file) {
    bool exists = false;
    if (!guarded(app, [&] { return app.files.fileExists(formatsTempFileName, exists); }))
        return false;
    if (exists && !guarded(app, [&] { return app.files.deleteFile(formatsTempFileName); }))
        return false;
    return guarded(app, [&] {
        return app.files.openRecordFile(formatsTempFileName, formatrecord::Length, file);
    });
}

enum class TempFile { Written, Abandoned, CloseAbandoned };

// All of the table into TEMP.DAT, flushed to the disk and closed.
TempFile writeTempFile(App& app, const FormatTable& table) {
    RecordFile file;
    if (!createEmptyTempFile(app, file)) return TempFile::Abandoned;
    for (int i = 1; i <= table.formatCount; ++i) {
        std::string bytes = table.slot(i).bytes();
        if (!guarded(app, [&] { return file.putRecord(i, bytes); })) return TempFile::Abandoned;
    }
    if (!guarded(app, [&] { return file.sync(); })) return TempFile::Abandoned;
    if (!guarded(app, [&] { return file.close(); })) return TempFile::CloseAbandoned;
    return TempFile::Written;
}
}  // namespace

void rewriteFormatsFile(App& app, FormatTable& table) {
    ErrorGroupScope group(app, ErrorGroup::Formats);
    keyHelpLine(app.console, std::string(80, ' '));
    pleaseWait(app.console);
    table.formatCount = std::min(table.formatCount, maxFormats);
    TempFile temp = writeTempFile(app, table);
    // An abandoned close returns at once, abortFlag still set.
    if (temp == TempFile::CloseAbandoned) return;
    // SUMWELL3.DAT is replaced in one step, never deleted first: until the
    // rename it is the old file whole, afterwards the new one.
    if (temp == TempFile::Written &&
        guarded(app, [&] { return app.files.replaceFile(formatsTempFileName, formatsFileName); }))
        table.changeMark = ChangeMark::Unchanged;
    // Whether the rewrite got through shows in changeMark, not in abortFlag.
    app.abortFlag = 0;
}
