#include "printer/header_file.h"

#include "app/error_trap.h"
#include "printer/record_store.h"
#include "shell/base/blanks.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/file_system.h"

namespace {

bool isAllBlanks(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

// The leading blank counts here: "Blank header" typed without it is an ordinary heading.
bool isBlankHeader(std::string_view text) {
    return trimTrailingBlanks(text) == BlankHeader;
}

bool readHeaderFile(App& app, StoredRecords& stored) {
    return readRecords(app, HeaderFileName, headerfile::RecordLength, headerfile::MaxRecords,
                       stored);
}

Replaced writeHeaderFile(App& app, const StoredRecords& base, const std::vector<std::string>& slots,
                         int count) {
    return replaceRecords(app, HeaderFileName, headerfile::RecordLength, headerfile::MaxRecords,
                          base, slots, count);
}

bool deleteHeaderFile(App& app) {
    // A missing file becomes 0 inside the guarded step, so it passes as a success; other errors go
    // on to guarded.
    return guarded(app, [&] {
        int error = app.files.deleteFile(HeaderFileName);
        return error == err::FileNotFound ? 0 : error;
    });
}

void HeaderTable::load(const std::vector<std::string>& records) {
    loadRecords(records, BlankHeader);
}

void HeaderTable::step(int delta) {
    advance(delta);
    resetSpare();
}

void HeaderTable::resetSpare() {
    if (onSpare()) setCurrent(BlankHeader);
}

void HeaderTable::storeLine(std::string_view text) {
    setCurrent(text);
    // An empty line counts as all blanks too.
    if (isAllBlanks(current())) setCurrent(BlankHeader);
}

bool HeaderTable::makeActive() {
    if (currentSlot() == 1) return false;
    // Slot 1 is copied before it is overwritten. With A in slot 1 and B in the current slot 3, B
    // ends in slot 1 and A in slot 3, which stays current.
    std::string active = slot(1);
    setSlot(1, current());
    setCurrent(active);
    return true;
}

bool HeaderTable::nothingToErase() const {
    return slotCount() == 1 && trimBlanks(slot(1)) == trimBlanks(BlankHeader);
}
