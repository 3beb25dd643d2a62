#pragma once
// What a header record is, apart from any screen: 70 bytes of one heading
// line, and the stored form of an empty heading.
#include <string>
#include <string_view>

// How the header file stores an empty heading.
inline const std::string BlankHeader = " Blank header";

// True for a heading that reads " Blank header" once trailing blanks are
// removed: it prints as an empty heading.
bool isBlankHeader(std::string_view text);

namespace headerfile {
constexpr int RecordLength = 70;
constexpr int MaxRecords = 20;  // a longer file is read no further
}  // namespace headerfile
