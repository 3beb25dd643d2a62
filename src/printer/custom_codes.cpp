#include "printer/custom_codes.h"

#include <algorithm>

#include "printer/record_store.h"
#include "shell/error_trap.h"
#include "shell/platform/file_system.h"

std::string asPrinterCodeRecord(std::string_view text) {
    std::string record(text.substr(0, customcodes::RecordLength));
    record.resize(customcodes::RecordLength, ' ');
    return record;
}

std::string recordText(std::string_view record) {
    std::size_t end = record.find_last_not_of(std::string_view(" \0", 2));
    return std::string(end == std::string_view::npos ? std::string_view()
                                                     : record.substr(0, end + 1));
}

bool readCustomCodes(App& app, std::vector<std::string>& records) {
    return readRecords(app, customCodeFile, customcodes::RecordLength, customcodes::MaxRecords,
                       records);
}

bool writeCustomCodes(App& app, const std::vector<std::string>& records, int count) {
    count = std::min(count, static_cast<int>(records.size()));
    return replaceRecords(app, customCodeFile, customCodeTempFile, customcodes::RecordLength,
                          records, count);
}
