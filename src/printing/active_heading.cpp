/*
 * Turns a header record into a page's heading line by putting the date where a placeholder opens
 * or closes it. The reader fetches record 1, closes the file whatever happened, and only then
 * formats the text. Print runs work on a record padded to full length, samples on the text at its
 * own length.
 */
#include "printing/active_heading.h"

#include <algorithm>
#include <string>

#include "printer/header_record.h"
#include "shell/base/data_files.h"
#include "shell/base/date_placeholder.h"

namespace {

// Must equal the length of DatePlaceholder, since this many characters are cut wherever it
// matched.
constexpr int PlaceholderLength = 10;

bool startsWithPlaceholder(std::string_view text) {
    return text.starts_with(DatePlaceholder);
}

bool endsWithPlaceholder(std::string_view text) {
    return text.ends_with(DatePlaceholder);
}

// A record as stored holds 70 characters; zero bytes from a short write would
// reach the printer raw, so they read as blanks.
std::string normalisedRecord(std::string_view record) {
    std::string text(record.substr(0, HeadingLength));
    text.resize(HeadingLength, ' ');
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

}  // namespace

std::string headingWithDate(std::string_view record, std::string_view date) {
    std::string text = normalisedRecord(record);
    // A leading placeholder wins when both ends have one. With a 10-character date the added blank
    // makes 71 characters, so the cut drops the record's last one.
    if (startsWithPlaceholder(text))
        return (std::string(date) + " " + text.substr(PlaceholderLength)).substr(0, HeadingLength);
    // The text is padded by now, so a trailing placeholder counts only in the last ten columns.
    if (endsWithPlaceholder(text))
        return text.substr(0, HeadingLength - PlaceholderLength) + std::string(date);
    return text;
}

std::string sampleHeadingWithDate(std::string_view text, std::string_view date) {
    std::string_view head = text.substr(0, std::min<std::size_t>(text.size(), HeadingLength));
    if (startsWithPlaceholder(head))
        return std::string(date) + std::string(head.substr(PlaceholderLength));
    // A shorter working text keeps everything before its placeholder.
    if (endsWithPlaceholder(head))
        return std::string(head.substr(0, head.size() - PlaceholderLength)) + std::string(date);
    return std::string(head);
}

int readActiveHeading(FileSystem& files, const Clock& clock, std::string& heading) {
    heading.clear();
    RecordFile file;
    int count = 0;
    std::string record;
    int error = files.openRecordFile(HeaderFileName, headerfile::RecordLength, file);
    if (error == 0) error = file.recordCount(count);
    if (error == 0 && count >= 1) error = file.getRecord(1, record);
    int closed = file.close();
    // The first failure is the one reported; a close error counts only when the steps before it
    // worked.
    if (error == 0) error = closed;
    if (error == 0 && count >= 1) heading = headingWithDate(record, clock.currentDate());
    return error;
}
