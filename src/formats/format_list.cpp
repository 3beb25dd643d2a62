/*
 * Builds the printed list of saved formats and sends it to the printer as one job. printFormatList
 * asks first, loads the table if needed, and then sends the heading, one line for each format and
 * a form feed. The line builders are free of screen and printer: they turn a record into text
 * through PrintedLine, which keeps the columns. Each piece goes out through the error trap on its
 * own, so a fault concerns one line and not the whole list.
 */
#include "formats/format_list.h"

#include <optional>

#include "app/error_trap.h"
#include "app/printer_job.h"
#include "formats/formats_file.h"
#include "formats/formats_prompt.h"
#include "shell/base/blanks.h"
#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/screen_primitives.h"

namespace {
// Text put together with the printer's tab to column: a tab to a column the
// line has already passed ends the line first.
class PrintedLine {
  public:
    // Columns count from 1, and column_ is the next free one. In the heading, "Bottom" at 71
    // leaves column_ at 77, so the following at(50, ...) starts a second line. The column must be
    // at least 1, or the number of blanks would be negative.
    PrintedLine& at(int column, const std::string& text) {
        if (column_ > column) newLine();
        bytes_.append(static_cast<std::size_t>(column - column_), ' ');
        column_ = column;
        bytes_ += text;
        column_ += static_cast<int>(text.size());
        return *this;
    }
    std::string end() {
        newLine();
        return bytes_;
    }

  private:
    void newLine() {
        bytes_ += "\r\n";
        // Without this reset the next text would be padded as if it still followed the old line.
        column_ = 1;
    }
    std::string bytes_;
    int column_ = 1;
};

std::string emptyLine() {
    return "\r\n";
}

int length(const std::string& text) {
    return static_cast<int>(text.size());
}

std::string rangeText(int min, int max) {
    return bareNumber(min) + "-" + bareNumber(max);
}

// The middle column: the Variety mix, the Multiplication rule, the middle
// range or nothing; no value at all for a record with bad data.
std::optional<std::string> middleColumn(const WorksheetFormat& format) {
    int m = format.middleDigits;
    if (format.operation == Operation::Variety) {
        static const char* const mixes[] = {"A+S", "A+M", "A+S+M"};
        // The check comes before the lookup because m is read from the file and may hold any
        // 16-bit value.
        if (m < 1 || m > 3) return std::nullopt;
        std::string mix = mixes[m - 1];
        // Centres the mix on column 65: for "A+S" the start is 65 - 1.5 = 63.5 before rounding.
        // formatListEntry prints this text from column 60, so only the distance from there is
        // added as blanks.
        int column = roundToInt16(65 - length(mix) / 2.0);
        return blanks(column - 60) + mix;
    }
    if (format.operation == Operation::Multiplication) {
        if (m == topDigitRule::MustBeAtLeastBottom) return ">=bottom";
        if (m == topDigitRule::AllowBelowBottom) return "< bottom";
        if (m == topDigitRule::SameWidth) return "";
        return std::nullopt;
    }
    return "";
}

WorksheetFormat listedFormat(const FormatRecord& record) {
    WorksheetFormat format = worksheetFormatOf(record);
    // Only the copy is changed. The rule replaces whatever middleDigits held, so a multiplication
    // with equal widths throughout has an empty middle column and never counts as bad data.
    applySameWidthRule(format);
    return format;
}
}  // namespace

// The first piece is a bare line end, which printList uses to find out whether the printer answers
// before it sends the rest.
std::vector<std::string> formatListHeading(const std::string& date) {
    return {
        emptyLine(),
        emptyLine(),
        PrintedLine().at(5, date).at(33, "SAVED FORMATS").end(),
        emptyLine(),
        emptyLine(),
        PrintedLine().at(5, "MIDDLE NUMBER RANGE - Used as follows:").end(),
        PrintedLine().at(7, "Addition - range of middle number in 3 number problems").end(),
        PrintedLine().at(7, "Multiply - if # of digits in top number must be >= bottom").end(),
        PrintedLine()
            .at(7, "Variety  - mix of problems: A + S (addition + subtraction), etc.")
            .end(),
        emptyLine(),
        PrintedLine()
            .at(5, "DDT, DDM, DDB, - Number of decimal digits in top, middle, and bottom.")
            .end(),
        emptyLine(),
        emptyLine(),
        emptyLine(),
        PrintedLine()
            .at(4, "NAME")
            .at(25, "TYP")
            .at(29, "NPH")
            .at(33, "NPV")
            .at(37, "DDT")
            .at(41, "DDM")
            .at(45, "DDB")
            .at(50, "___________RANGES____________")
            .end(),
        PrintedLine()
            .at(53, "Top")
            .at(61, "Middle")
            .at(71, "Bottom")
            .at(50, "min - max")
            .at(60, "min - max")
            .at(70, "min - max")
            .end(),
        emptyLine(),
    };
}

bool holdsBadData(const FormatRecord& record) {
    return !middleColumn(listedFormat(record)).has_value();
}

std::string formatListEntry(const FormatRecord& record) {
    WorksheetFormat format = listedFormat(record);
    std::optional<std::string> middle = middleColumn(format);
    PrintedLine line;
    line.at(4, record.name());
    // The 20-character name fills columns 4 to 23, so the message at 26 stays on the same line.
    // None of the numbers are printed for such a record.
    if (!middle) return line.at(26, "DATA IS BAD - DELETE THIS FORMAT").end();
    // Each range starts further left the longer its minimum is, so that the dashes stand under
    // each other. A top minimum of 5 starts at 53 and one of 12 at 52; both put the dash in column
    // 54, under the dash of the heading's "min - max". The middle and bottom ranges do the same
    // with 64 and 74.
    line.at(26, storedOperationName(record).substr(0, 1))
        .at(29, printedNumber(format.problemsAcross))
        .at(33, printedNumber(format.problemsDown))
        .at(37, printedNumber(format.topDecimals))
        .at(41, printedNumber(format.middleDecimals))
        .at(45, printedNumber(format.bottomDecimals))
        .at(54 - length(bareNumber(format.rangeMin[1])),
            rangeText(format.rangeMin[1], format.rangeMax[1]));
    // These two operations use middleDigits as a mix or rule code, not as a digit count, so their
    // middle column shows text. For the others, 0 means there is no middle number and the column
    // stays empty.
    bool varietyOrRule =
        format.operation == Operation::Variety || format.operation == Operation::Multiplication;
    if (varietyOrRule)
        line.at(60, *middle);
    else if (format.middleDigits != 0)
        line.at(64 - length(bareNumber(format.rangeMin[2])),
                rangeText(format.rangeMin[2], format.rangeMax[2]));
    return line
        .at(74 - length(bareNumber(format.rangeMin[3])),
            rangeText(format.rangeMin[3], format.rangeMax[3]))
        .end();
}

namespace {
bool printPiece(App& app, const std::string& bytes) {
    return guarded(app, [&] { return app.printer.printText(bytes); });
}

void printList(App& app, const FormatTable& table) {
    // The job must exist before the first piece is sent, since it gathers what is printed from
    // here on.
    PrinterJob job(app, "Saved formats");
    std::vector<std::string> heading = formatListHeading(app.clock.currentDate());
    // Giving up on the first piece ends the list before anything else is sent. The job's
    // destructor then closes it without reporting a fault.
    if (!printPiece(app, heading.front())) return;
    // The heading goes on after an abandoned line: the next line tries again.
    for (std::size_t i = 1; i < heading.size(); ++i) printPiece(app, heading[i]);
    for (int i = 1; i <= table.formatCount; ++i) {
        const FormatRecord& record = table.slot(i);
        bool printed = printPiece(app, formatListEntry(record));
        // An abandoned line ends the list, except that of a bad record, after which the next
        // format is still tried.
        if (!printed && !holdsBadData(record)) break;
    }
    // The form feed is sent after a list cut short as well, so that the next print starts on a new
    // page.
    printPiece(app, "\f");
    job.end();
}

void showNoFormats(Console& console) {
    ShadowBox(console, 10, 15, 22, 2, 1, 3);
    console.locate(11, 17, false);
    console.setColor(7, 4);
    console.printText(" No Saved Formats ");
    keyHelpLine(console, "   <Esc> to exit " + std::string(63, ' '));
    flushKeys(console);
    while (console.waitKey() != keys::Esc) {
    }
}

std::string listKeysHelp() {
    std::string arrows{static_cast<char>(cp437::ArrowDown), ' ', static_cast<char>(cp437::ArrowUp),
                       ' ', static_cast<char>(cp437::ArrowRight)};
    return "   Arrow keys (" + arrows + ") to move   " + std::string(5, ' ') +
           " <Enter> to select" + std::string(5, ' ') + "    <Esc> to exit   ";
}

// Each early return leaves its own key help on the bottom line; printFormatList puts the list's
// help back afterwards.
void askAndPrint(App& app, FormatTable& table) {
    Console& console = app.console;
    // Padded to the full 80 columns of the key-help line.
    keyHelpLine(console, std::string(15, ' ') + "Turn on printer" + std::string(15, ' ') +
                             "Set to top of form" + std::string(17, ' '));
    showPrompt(console, 22, 22, {{"List of formats will be printed Y/N "}});
    bool yes = askYesNo(console);
    blankRow(console, 22, 78);
    if (!yes) return;
    // Cleared before loading, so that the test below sees only an abort from the load and not one
    // left by earlier work.
    app.abortFlag = AbortFlag::Clear;
    loadFormatsIfNeeded(app, table);
    if (app.abortFlag != AbortFlag::Clear) return;
    // Tested only after the load, because the count is 0 until the file has been read.
    if (table.formatCount == 0) return showNoFormats(console);
    keyHelpLine(console, std::string(29, ' ') + "Downloading to printer" + std::string(29, ' '));
    printList(app, table);
}
}  // namespace

void printFormatList(App& app, FormatTable& table) {
    // Opened first so that faults while loading and while printing both fall under the Formats
    // group.
    ErrorGroupScope group(app, ErrorGroup::Formats);
    askAndPrint(app, table);
    keyHelpLine(app.console, listKeysHelp());
}
