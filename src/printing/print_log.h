#pragma once
// The print log: one record per print run, enough to rebuild every page of
// the run byte for byte. Each record is one line of JSON (JSON Lines), so a
// damaged or half-written line costs that record and no other.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_settings.h"
#include "printing/problem_set.h"
#include "worksheet/worksheet_format.h"

inline constexpr std::string_view PrintLogFileName = "SUMWELL3.LOG";

struct PrintRecord {
    std::string date;  // "yyyy-mm-dd"
    std::string time;  // "hh:mm:ss"
    Destination destination = Destination::File;
    WorksheetFormat format;
    PrintSettings settings;
    int pageCount = 1;
    // As printed: 70 characters of the PC character set, or empty.
    std::string heading;
    // The installed printer's Set Page bytes that opened the run.
    std::string setPageCodes;
    // Entry i - 1 for page i, pages 1 to pageCount; the others empty.
    std::array<std::string, ProblemSet::MaxPages> codes;
    ProblemSet problems;
};

// The clock's "mm-dd-yyyy" as "yyyy-mm-dd", the log's dates, which sort as
// text; a text of any other length comes back as it is.
std::string isoDate(const std::string& clockDate);

// One line of JSON without its line end.
std::string encodePrintRecord(const PrintRecord& record);

// The record of one line; false when the line is no record this program
// could print from (bad JSON, a missing field, a value out of its range).
bool decodePrintRecord(std::string_view line, PrintRecord& record);

struct LoggedRun {
    int line = 0;  // counted from 1
    PrintRecord record;
};

struct PrintLog {
    std::vector<LoggedRun> runs;  // in the order they were logged
    std::vector<int> damagedLines;
};

// Every line of the log text; empty lines are no records and no damage.
PrintLog readPrintLog(std::string_view text);
