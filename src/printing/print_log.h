#pragma once
// The print log: one record per print run, enough to rebuild every page of
// the run byte for byte. Each record is one line of JSON (JSON Lines), so a
// damaged or half-written line costs that record and no other.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "printing/print_settings.h"
#include "printing/problem_set.h"
#include "shell/base/data_files.h"
#include "worksheet/worksheet_format.h"

// How a run ended: every page it was to print went out, the teacher gave it
// up at a printer error, or a step failed.
enum class RunOutcome { Printed, GivenUp, Failed };

// Whose pages a record of a class run holds: one record per pupil.
struct PupilOfRun {
    std::string name;       // as the class file gives it (UTF-8)
    std::string classFile;  // the class file's name as the teacher typed it
    // The same in every record of one class run: the time it started and
    // the first code of its first pupil, "09:15:02 417".
    std::string classRun;
};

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
    // Unset in the records of runs logged before runs told how they ended
    // (and whether their answer pages went out); `failure` says what failed.
    std::optional<RunOutcome> outcome;
    std::string failure;
    std::optional<bool> answersPrinted;
    // Unset but in the records of class runs.
    std::optional<PupilOfRun> pupil;
};

// The clock's "mm-dd-yyyy" as "yyyy-mm-dd", the log's dates, which sort as
// text; a text of any other length comes back as it is.
std::string isoDate(const std::string& clockDate);

// One line of JSON without its line end. It opens with the date, the time
// and the page codes, and ends with the problems of each page as text.
std::string encodePrintRecord(const PrintRecord& record);

// The record of one line; false when the line is no record this program
// could print from: bad JSON, a missing field, a value out of its range, a
// date or time that never was, a heading with control characters, a
// problem its format cannot draw.
bool decodePrintRecord(std::string_view line, PrintRecord& record);

// What the opening of a line tells without decoding it, in a line as this
// program writes it: the date, the time and the codes of its pages. A reader
// looking for one run skips on it the lines that cannot be that run;
// decodePrintRecord refuses a line whose record says otherwise.
struct RecordOpening {
    std::string_view date;
    std::string_view time;
    std::array<std::string_view, ProblemSet::MaxPages> codes;
    int pageCount = 0;
};
// Nothing for a line that does not open so (a record of an older version,
// one written by another hand, no record at all): only decoding tells.
std::optional<RecordOpening> recordOpening(std::string_view line);
