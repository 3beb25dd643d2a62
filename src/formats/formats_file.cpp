#include "formats/formats_file.h"

#include <algorithm>
#include <string>

#include "shell/error_trap.h"
#include "shell/file_system.h"
#include "shell/screen_primitives.h"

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

// Whether the rewrite got through shows in changeMark, not in abortFlag.
void finishRewrite(App& app) {
    app.abortFlag = 0;
}
}  // namespace

void rewriteFormatsFile(App& app, FormatTable& table) {
    ErrorGroupScope group(app, ErrorGroup::Formats);
    keyHelpLine(app.console, std::string(80, ' '));
    pleaseWait(app.console);
    RecordFile file;
    if (!createEmptyTempFile(app, file)) return finishRewrite(app);
    table.formatCount = std::min(table.formatCount, maxFormats);
    for (int i = 1; i <= table.formatCount; ++i) {
        std::string bytes = table.slot(i).bytes();
        if (!guarded(app, [&] { return file.putRecord(i, bytes); })) return finishRewrite(app);
    }
    if (!guarded(app, [&] { return file.sync(); })) return finishRewrite(app);
    // An abandoned close returns with abortFlag still set.
    if (!guarded(app, [&] { return file.close(); })) return;
    if (guarded(app, [&] { return app.files.replaceFile(formatsTempFileName, formatsFileName); }))
        table.changeMark = ChangeMark::Unchanged;
    finishRewrite(app);
}
