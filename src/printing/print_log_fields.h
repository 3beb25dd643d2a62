#pragma once
// The fields of a print log record beside its page codes and pages, to JSON
// and back: date and time, destination, format, print settings, heading,
// Set Page codes and how the run ended. Every reader refuses a value the
// program could not have written, so that a record read back prints as its
// run did: it throws std::out_of_range, or json's own exceptions for a
// missing field or one of the wrong type.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "printing/print_log.h"

using LogJson = nlohmann::ordered_json;

// A whole number from `low` to `high`.
std::int16_t logWord(const LogJson& value, int low, int high);

// "yyyy-mm-dd" of a day the calendar has; "hh:mm:ss" of a time of day.
bool isRealLogDate(std::string_view date);
bool isRealLogTime(std::string_view time);
// Three digits, 100 to 999.
bool isPageCode(std::string_view code);

void readRecordFields(const LogJson& object, PrintRecord& record);
// Adds the fields after the date, the time and the codes, which the
// opening of a line holds.
void writeRecordFields(const PrintRecord& record, LogJson& object);
