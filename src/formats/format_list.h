#pragma once
// The printed list of every saved format with its settings in columns, under
// a legend of the abbreviations.
#include <string>
#include <vector>

#include "app/app.h"
#include "formats/format_table.h"

// The legend and column headings for the date "mm-dd-yyyy", one piece per
// print statement, each ending with CR LF.
std::vector<std::string> formatListHeading(const std::string& date);

// True when the record holds a middle-digit word no Variety or
// Multiplication format can have: its line then only says to delete it.
bool holdsBadData(const FormatRecord& record);

// The record's line of the list, ending with CR LF.
std::string formatListEntry(const FormatRecord& record);

// Asks, loads the table when needed, and prints the list as one printer job.
void printFormatList(App& app, FormatTable& table);
