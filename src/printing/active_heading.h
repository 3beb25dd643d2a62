#pragma once
// The teacher's heading as the pages print it: record 1 of the header file
// with the date put in where the placeholder stands.
#include <string>
#include <string_view>

#include "printer/header_record.h"
#include "shell/base/clock.h"
#include "shell/platform/file_system.h"

// A heading is one whole header record.
constexpr int HeadingLength = headerfile::RecordLength;

// Record 1 of the header file with the date put in, as 70 characters, into
// `heading`; empty when the file holds no record. 0 or the error number of
// the step that failed (the file is closed again either way).
int readActiveHeading(FileSystem& files, const Clock& clock, std::string& heading);

// The heading of a header record as a print run prints it: a leading
// placeholder becomes the date and one blank, a trailing one the date.
std::string headingWithDate(std::string_view record, std::string_view date);
// The same for a sample heading: a leading placeholder becomes the date alone.
std::string sampleHeadingWithDate(std::string_view text, std::string_view date);
