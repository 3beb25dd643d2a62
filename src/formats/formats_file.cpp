#include "formats/formats_file.h"

#include <algorithm>
#include <string>

#include "app/error_trap.h"
#include "app/guarded_replacement.h"
#include "formats/formats_reader.h"
#include "shell/platform/file_system.h"
#include "shell/ui/screen_primitives.h"

void loadFormats(App& app, FormatTable& table) {
    ErrorGroupScope group(app, ErrorGroup::Formats);
    pleaseWait(app.console);
    // An abandoned load never leaves the table half one file and half
    // another; the next formats operation loads again.
    if (!guarded(app, [&] { return readFormats(app.files, table); })) table.formatsLoaded = false;
}

void loadFormatsIfNeeded(App& app, FormatTable& table) {
    FileStamp now;
    bool savedElsewhere = table.changeMark == ChangeMark::Unchanged &&
                          app.files.stampOf(FormatsFileName, now) == 0 && now != table.loadedStamp;
    if (!table.formatsLoaded || savedElsewhere) loadFormats(app, table);
}

namespace {

enum class TempFile { Written, Abandoned, CloseAbandoned };

// All of the table into the temporary file, closed.
TempFile writeTempFile(App& app, const FormatTable& table, FileReplacement& replacement) {
    RecordFile file;
    if (!guarded(app, [&] { return replacement.openTemporary(file, formatrecord::Length); }))
        return TempFile::Abandoned;
    for (int i = 1; i <= table.formatCount; ++i) {
        std::string bytes = table.slot(i).bytes();
        if (!guarded(app, [&] { return file.putRecord(i, bytes); })) return TempFile::Abandoned;
    }
    if (!guarded(app, [&] { return file.close(); })) return TempFile::CloseAbandoned;
    return TempFile::Written;
}

// The bytes of `from` at [begin, end) into `into`.
void copyField(FormatRecord& into, const FormatRecord& from, int begin, int end) {
    const auto at = static_cast<std::size_t>(begin);
    const auto length = static_cast<std::size_t>(end - begin);
    std::string bytes = into.bytes();
    bytes.replace(at, length, from.bytes().substr(at, length));
    into = FormatRecord::fromBytes(bytes);
}

// Puts the format saved in this copy into `theirs` as the save would have:
// by name, replacing its settings, or added after the last. False when
// `theirs` is full.
bool mergeSavedFormat(FormatTable& theirs, const FormatRecord& saved) {
    namespace at = formatrecord;
    FoundFormat existing = findFormat(theirs, saved.trimmedName());
    if (!existing.found) {
        if (theirs.formatCount >= MaxFormats) return false;
        existing.slot = ++theirs.formatCount;
        copyField(theirs.slot(existing.slot), saved, at::Name, at::Name + at::NameWidth);
    }
    FormatRecord& slot = theirs.slot(existing.slot);
    copyField(slot, saved, at::Operation, at::Reserved63);
    copyField(slot, saved, at::Reserved67, at::Reserved69);
    theirs.currentFormat = existing.slot;
    theirs.changeMark = ChangeMark::ChangedBySave;
    return true;
}

}  // namespace

void rewriteFormatsFile(App& app, FormatTable& table, int savedSlot) {
    ErrorGroupScope group(app, ErrorGroup::Formats);
    keyHelpLine(app.console, std::string(80, ' '));
    pleaseWait(app.console);
    table.formatCount = std::min(table.formatCount, MaxFormats);
    for (;;) {
        bool closeAbandoned = false;
        auto write = [&](FileReplacement& replacement) {
            TempFile temp = writeTempFile(app, table, replacement);
            closeAbandoned = temp == TempFile::CloseAbandoned;
            return temp == TempFile::Written;
        };
        FileStamp written;
        // SUMWELL3.DAT is replaced in one step, never deleted first: until the
        // rename it is the old file whole, afterwards the new one.
        Replaced result = replaceGuarded(app, FormatsFileName, table.loadedStamp, write, &written);
        // An abandoned close returns at once, abortFlag still set.
        if (closeAbandoned) return;
        if (result == Replaced::Done) {
            table.changeMark = ChangeMark::Unchanged;
            table.loadedStamp = written;
        }
        if (result != Replaced::ChangedMeanwhile) break;
        FormatTable theirs = table;
        loadFormats(app, theirs);
        if (app.abortFlag != AbortFlag::Clear) break;
        bool merged = savedSlot > 0 && mergeSavedFormat(theirs, table.slot(savedSlot));
        savedSlot = theirs.currentFormat;
        table = theirs;
        if (!merged) {
            table.changeMark = ChangeMark::Unchanged;
            tellChangedByAnotherCopy(app.console);
            break;
        }
        pleaseWait(app.console);
    }
    // Whether the rewrite got through shows in changeMark, not in abortFlag.
    app.abortFlag = AbortFlag::Clear;
}
