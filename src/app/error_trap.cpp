/*
 * Turns the error number of a failed operation into a report on row 25 and a decision whether to
 * try again. The guarded loop runs an operation until it answers no error; each failure goes to
 * the trap, which takes the rules of the error group in force, picks a message and waits for a
 * key. A message from the device table offers a retry, while the other reports can only be left
 * with Esc. The decision goes back as a bool, and abortFlag in the shared App keeps it for callers
 * further up.
 */
#include "app/error_trap.h"

#include <algorithm>
#include <string>

#include "shell/base/error_numbers.h"
#include "shell/base/number_text.h"
#include "shell/ui/screen_primitives.h"

namespace {

constexpr int LineWidth = 80;

// How each group reports: which table it reads, and what it does to the
// cursor and to abortFlag.
struct GroupRules {
    // The rows in rulesOf fill these fields by position, and since all five are bool, swapping two
    // of them here would still compile.
    bool deviceTable;
    bool utilityRows;
    bool colonForm;
    bool hidesCursor;
    bool setsAbortFlag;
};

GroupRules rulesOf(ErrorGroup group) {
    switch (group) {
        case ErrorGroup::Utility:
            return {true, true, false, false, true};
        case ErrorGroup::Formats:
        case ErrorGroup::Printing:
            return {true, false, false, true, true};
        case ErrorGroup::Worksheet:
            return {false, false, false, true, true};
        case ErrorGroup::Sizes:
            return {false, false, true, true, true};
        case ErrorGroup::Calendar:
            return {false, false, true, true, false};
        case ErrorGroup::Menu:
            // Leaves the switch for the row below, which also serves any value outside the
            // enumeration.
            break;
    }
    return {false, false, true, false, false};
}

// The device table's message for `error`, or empty when no row names it.
std::string deviceMessage(int error, bool utilityRows) {
    switch (error) {
        case err::PrinterFault:
        case err::OutOfPaper:
            return " PRINTER NOT READY ";
        case err::PermissionDenied:
            return " DISK PROTECTED ";
        case err::DiskNotReady:
            return " DISK NOT READY ";
        case err::DiskMediaError:
            return " DISK MEDIA ERROR ";
        case err::DiskFull:
            return " DISK IS FULL ";
        case err::BadFileName:
            return " BAD FILE NAME ";
        case err::PathNotFound:
            return " PATH NOT FOUND ";
        case err::FileNotFound:
            return " FILE NOT FOUND ";
        case err::DeviceUnavailable:
            return " DEVICE UNAVAILABLE ";
        case err::HelpFileEmpty:
            // Only the Utility group names this error. For the others the empty answer makes
            // ErrorTrap report it as unanticipated, without a retry.
            return utilityRows ? " HELP FILE EMPTY " : "";
        default:
            return "";
    }
}

// Row 25: the Esc key and a gap in blue, the message in red, an optional
// blue trailer, then blue blanks up to column 80.
void report(Console& console, bool hidesCursor, int gap, const std::string& message,
            const std::string& trailer = "") {
    if (hidesCursor)
        console.locate(25, 1, false);
    else
        console.locate(25, 1);
    const std::string esc = "   <Esc> - exit ";
    console.setColor(7, 1);
    console.printText(esc);
    console.skip(gap);
    console.setColor(7, 4);
    console.printText(message);
    console.setColor(7, 1);
    console.printText(trailer);
    // With " DISK IS FULL " and the retry trailer this is 16 + 14 + 40 + 2 = 72, so 8 blanks
    // follow; a row already full gets none.
    int used = static_cast<int>(esc.size() + message.size() + trailer.size()) + gap;
    console.skip(std::max(0, LineWidth - used));
}

void waitForEsc(Console& console) {
    flushKeys(console);
    while (console.waitKey() != keys::Esc) {
    }
}

// Sets abortFlag without asking setsAbortFlag: only groups with the device table come here, and
// those all set it.
bool retryOrAbandon(App& app, const std::string& message, bool hidesCursor) {
    report(app.console, hidesCursor, 2, message, "   correct problem - any key to continue");
    flushKeys(app.console);
    if (app.console.waitKey() == keys::Esc) {
        app.abortFlag = AbortFlag::Abandoned;
        return false;
    }
    app.abortFlag = AbortFlag::Clear;
    pleaseWait(app.console);
    return true;
}

// Offers no retry, because copying a file to itself would fail the same way again.
void abandonOnly(App& app, const std::string& message) {
    report(app.console, false, 5, message);
    waitForEsc(app.console);
    app.abortFlag = AbortFlag::Abandoned;
}

void unanticipated(App& app, int error, const GroupRules& rules) {
    std::string message = rules.colonForm ? " AN UNANTICIPATED ERROR HAS OCCURRED: #"
                                          : " AN UNANTICIPATED ERROR HAS OCCURRED  #";
    report(app.console, rules.hidesCursor, 5, message + printedNumber(error));
    waitForEsc(app.console);
    // The Calendar and Menu groups leave abortFlag as it was, so their callers must go by the
    // returned bool.
    if (rules.setsAbortFlag) app.abortFlag = AbortFlag::Abandoned;
}

}  // namespace

bool ErrorTrap(App& app, int error) {
    GroupRules rules = rulesOf(app.errorGroup);
    // Tested before the table, which has no row for this error and would let it end as
    // unanticipated.
    if (rules.utilityRows && error == err::FileAlreadyOpen) {
        abandonOnly(app, " YOU ARE TRYING TO COPY A FILE TO ITSELF ");
        return false;
    }
    std::string message = rules.deviceTable ? deviceMessage(error, rules.utilityRows) : "";
    if (!message.empty()) return retryOrAbandon(app, message, rules.hidesCursor);
    unanticipated(app, error, rules);
    return false;
}

bool guarded(App& app, const std::function<int()>& operation) {
    app.abortFlag = AbortFlag::Clear;
    // Each retry runs the whole operation again, so it must be able to start over after failing
    // halfway.
    for (;;) {
        int error = operation();
        if (error == err::None) return true;
        if (!ErrorTrap(app, error)) return false;
    }
}

bool guardedLastStep(App& app, const std::function<int()>& operation) {
    // Saved first because guarded clears the flag. If the step before was abandoned and this one
    // succeeds, the flag reads Abandoned again; if this one fails, the trap's own setting stays.
    const AbortFlag flag = app.abortFlag;
    if (!guarded(app, operation)) return false;
    app.abortFlag = flag;
    return true;
}
