/*
 * Converts between text and fixed-length printer code records, and reads and writes the custom
 * code file through the shared record store with this file's name, record length and limit.
 */
#include "printer/custom_codes.h"

#include <algorithm>

#include "app/error_trap.h"
#include "printer/record_store.h"
#include "shell/platform/file_system.h"

std::string asPrinterCodeRecord(std::string_view text) {
    std::string record(text.substr(0, customcodes::RecordLength));
    record.resize(customcodes::RecordLength, ' ');
    return record;
}

std::string recordText(std::string_view record) {
    // The length 2 is needed: without it the literal would end at its zero byte and only blanks
    // would be trimmed. A record of nothing else gives an empty string.
    std::size_t end = record.find_last_not_of(std::string_view(" \0", 2));
    return std::string(end == std::string_view::npos ? std::string_view()
                                                     : record.substr(0, end + 1));
}

bool readCustomCodes(App& app, StoredRecords& stored) {
    return readRecords(app, CustomCodeFile, customcodes::RecordLength, customcodes::MaxRecords,
                       stored);
}

Replaced writeCustomCodes(App& app, const StoredRecords& base,
                          const std::vector<std::string>& records, int count) {
    // Never asks for more records than the vector holds.
    count = std::min(count, static_cast<int>(records.size()));
    return replaceRecords(app, CustomCodeFile, customcodes::RecordLength, customcodes::MaxRecords,
                          base, records, count);
}
