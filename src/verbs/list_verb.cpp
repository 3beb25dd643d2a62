/*
 * Loads the saved formats and writes a heading and a row for each, with columns padded to fixed
 * widths.
 */
#include "verbs/list_verb.h"

#include "formats/format_table.h"
#include "shell/base/blanks.h"
#include "shell/base/visible_text.h"
#include "verbs/saved_formats.h"

namespace {

// Joins the numbers with slashes and leaves out the middle one where the format has none: 3, 2, 4
// gives "3/2/4" or "3/4".
std::string perNumber(const WorksheetFormat& f, int top, int middle, int bottom) {
    std::string text = std::to_string(top);
    if (hasMiddleNumber(f)) text += "/" + std::to_string(middle);
    return text + "/" + std::to_string(bottom);
}

}  // namespace

std::string formatListRow(const FormatRecord& record) {
    WorksheetFormat f = worksheetFormatOf(record);
    std::string size = std::to_string(f.problemsAcross) + " x " + std::to_string(f.problemsDown);
    // Padded before the control bytes of a damaged file become two
    // characters each, so that every other row keeps its columns.
    return visibleCp437(padded(record.name(), 22) + padded(storedOperationName(record), 17)) +
           padded(size, 15) + padded(perNumber(f, f.topDigits, f.middleDigits, f.bottomDigits), 8) +
           perNumber(f, f.topDecimals, f.middleDecimals, f.bottomDecimals);
}

int listVerb(const VerbContext& context) {
    FormatTable table;
    if (!loadSavedFormats(context, table)) return exitstatus::Failed;
    // An empty table is a normal answer and ends with status 0.
    if (table.formatCount == 0) {
        context.out << "No saved formats\n";
        return exitstatus::Done;
    }
    context.out << FormatListHeading << '\n';
    // Slots count from 1. The test of the stream stops the loop once output can no longer be
    // written.
    for (int slot = 1; slot <= table.formatCount && context.out; ++slot)
        context.out << formatListRow(table.slot(slot)) << '\n';
    return exitstatus::Done;
}
