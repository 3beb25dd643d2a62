/*
 * Checks the report that ErrorTrap draws on row 25 when an operation fails, and the answer it then
 * waits for: Esc gives up and returns false, while for some errors another key asks for a retry
 * and returns true. The error group set in the app decides, together with the error number, which
 * message appears, whether a retry is offered and what becomes of the cursor and the abort flag.
 * The guarded tests put the trap in a loop that reruns an operation until it returns 0 or is
 * abandoned.
 */
#include "app/error_trap.h"

#include "support/test_app.h"

namespace {

const std::string RetryTail = "   correct problem - any key to continue";

// The report line: the Esc part and the tail in white on blue, the message
// in white on red, 80 columns in all.
::testing::AssertionResult reportLine(const ScreenBuffer& s, int gap, const std::string& message,
                                      const std::string& tail) {
    // The fixed part is 16 characters long, so a gap of 2 starts the message at column 19 and a
    // gap of 5 at column 22.
    std::string head = "   <Esc> - exit " + std::string(static_cast<std::size_t>(gap), ' ');
    int tailColumn = 1 + static_cast<int>(head.size() + message.size());
    int tailLength = 81 - tailColumn;
    // This has to come before the padding is built: tailLength may be negative, and cast to
    // std::size_t it would become a huge count.
    if (tailLength < static_cast<int>(tail.size()))
        return ::testing::AssertionFailure() << "line longer than 80 columns";
    std::string fullTail =
        tail + std::string(static_cast<std::size_t>(tailLength) - tail.size(), ' ');
    auto a = textWithColours(s, 25, 1, head, 7, 1);
    if (!a) return a;
    a = textWithColours(s, 25, static_cast<int>(head.size()) + 1, message, 7, 4);
    if (!a) return a;
    return textWithColours(s, 25, tailColumn, fullTail, 7, 1);
}

struct DeviceCase {
    ErrorGroup group;
    int error;
    std::string message;
};

class DeviceReport : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceReport, ShowsTheMessageAndEscAbandons) {
    const DeviceCase& c = GetParam();
    TestApp t;
    t.app.errorGroup = c.group;
    // The cursor is switched on first, so that a group which hides it can be told from one which
    // leaves it alone.
    t.console.showCursor(true);
    t.face.press(keys::Esc);
    EXPECT_FALSE(ErrorTrap(t.app, c.error));
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Abandoned);
    EXPECT_TRUE(reportLine(t.screen(), 2, c.message, RetryTail));
    // The head and the retry tail take 18 + 40 = 58 columns, which leaves at most 22 for the
    // message. With the 19 characters of " PRINTER NOT READY " the last 3 columns must be blank.
    EXPECT_EQ(t.row(25).substr(58 + c.message.size()), std::string(22 - c.message.size(), ' '));
    // The utility group leaves the cursor as it was; the others hide it.
    EXPECT_EQ(t.screen().cursorVisible, c.group == ErrorGroup::Utility);
}

INSTANTIATE_TEST_SUITE_P(
    , DeviceReport,
    ::testing::Values(DeviceCase{ErrorGroup::Printing, 25, " PRINTER NOT READY "},
                      DeviceCase{ErrorGroup::Printing, 27, " PRINTER NOT READY "},
                      DeviceCase{ErrorGroup::Formats, 70, " DISK PROTECTED "},
                      DeviceCase{ErrorGroup::Formats, 71, " DISK NOT READY "},
                      DeviceCase{ErrorGroup::Formats, 72, " DISK MEDIA ERROR "},
                      DeviceCase{ErrorGroup::Formats, 61, " DISK IS FULL "},
                      DeviceCase{ErrorGroup::Printing, 64, " BAD FILE NAME "},
                      DeviceCase{ErrorGroup::Printing, 76, " PATH NOT FOUND "},
                      DeviceCase{ErrorGroup::Utility, 53, " FILE NOT FOUND "},
                      DeviceCase{ErrorGroup::Utility, 68, " DEVICE UNAVAILABLE "},
                      DeviceCase{ErrorGroup::Utility, 99, " HELP FILE EMPTY "}));

struct UnanticipatedCase {
    ErrorGroup group;
    int error;
    std::string message;
    bool hidesCursor;
    int abortFlagAfter;  // -1: left as it was
};

class UnanticipatedReport : public ::testing::TestWithParam<UnanticipatedCase> {};

// The first three keys must be read and ignored. If one of them counted as a retry, the trap would
// return true and leave keys in the script.
TEST_P(UnanticipatedReport, ShowsTheNumberAndWaitsForEsc) {
    const UnanticipatedCase& c = GetParam();
    TestApp t;
    t.app.errorGroup = c.group;
    t.app.abortFlag = AbortFlag::Clear;
    t.console.showCursor(true);
    t.face.press({"a", keys::Enter, keys::Down, keys::Esc});
    EXPECT_FALSE(ErrorTrap(t.app, c.error));
    EXPECT_EQ(t.face.keysLeft(), 0u);
    // Zero or more expects Abandoned; a negative value expects the Clear set above, which shows
    // that the trap did not touch the flag.
    EXPECT_EQ(t.app.abortFlag, c.abortFlagAfter < 0 ? AbortFlag::Clear : AbortFlag::Abandoned);
    EXPECT_TRUE(reportLine(t.screen(), 5, c.message, ""));
    EXPECT_NE(t.screen().cursorVisible, c.hidesCursor);
}

const std::string Hash = " AN UNANTICIPATED ERROR HAS OCCURRED  #";
const std::string ColonHash = " AN UNANTICIPATED ERROR HAS OCCURRED: #";

// The same number can be a known fault in one group and unanticipated in another: 25 is a printer
// message under Printing but only a number under Menu, and 53 is a missing file under Utility but
// only a number under Worksheet.
INSTANTIATE_TEST_SUITE_P(
    , UnanticipatedReport,
    ::testing::Values(UnanticipatedCase{ErrorGroup::Printing, 57, Hash + " 57 ", true, 1},
                      UnanticipatedCase{ErrorGroup::Formats, 55, Hash + " 55 ", true, 1},
                      UnanticipatedCase{ErrorGroup::Formats, 99, Hash + " 99 ", true, 1},
                      UnanticipatedCase{ErrorGroup::Utility, 7, Hash + " 7 ", false, 1},
                      UnanticipatedCase{ErrorGroup::Worksheet, 53, Hash + " 53 ", true, 1},
                      UnanticipatedCase{ErrorGroup::Sizes, 123, ColonHash + " 123 ", true, 1},
                      UnanticipatedCase{ErrorGroup::Calendar, 6, ColonHash + " 6 ", true, -1},
                      UnanticipatedCase{ErrorGroup::Menu, 25, ColonHash + " 25 ", false, -1}));

// Error 55 has this message in the Utility group, whereas the Formats group reports it by number.
// No retry tail is shown, and "x" and Enter do not end the wait.
TEST(ErrorTrap, CopyOntoItselfCanOnlyBeAbandoned) {
    TestApp t;
    t.app.errorGroup = ErrorGroup::Utility;
    t.face.press({"x", keys::Enter, keys::Esc});
    EXPECT_FALSE(ErrorTrap(t.app, 55));
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Abandoned);
    EXPECT_TRUE(reportLine(t.screen(), 5, " YOU ARE TRYING TO COPY A FILE TO ITSELF ", ""));
}

TEST(ErrorTrap, AnyOtherKeyRetriesAndShowsPleaseWait) {
    TestApp t;
    t.app.errorGroup = ErrorGroup::Printing;
    // Starting from Abandoned shows that choosing a retry resets the flag.
    t.app.abortFlag = AbortFlag::Abandoned;
    t.face.press("r");
    EXPECT_TRUE(ErrorTrap(t.app, 25));
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1,
                                std::string(34, ' ') + "PLEASE WAIT" + std::string(35, ' '), 1, 3));
}

TEST(Guarded, RetriesUntilTheOperationSucceeds) {
    TestApp t;
    ErrorGroupScope scope(t.app, ErrorGroup::Formats);
    int calls = 0;
    t.face.press({"x", keys::Enter});
    // The first two calls fail with 71 and each uses up one key as a retry; the third returns 0
    // and ends the loop. PLEASE WAIT from the last retry is still on row 25 afterwards.
    bool ok = guarded(t.app, [&] { return ++calls < 3 ? 71 : 0; });
    EXPECT_TRUE(ok);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
    EXPECT_EQ(t.text(25, 35, 11), "PLEASE WAIT");
}

TEST(Guarded, EscAbandonsWithoutRunningAgain) {
    TestApp t;
    ErrorGroupScope scope(t.app, ErrorGroup::Printing);
    int calls = 0;
    t.face.press({"x", keys::Esc});
    // The comma operator counts the call and then yields 27, so the operation never succeeds. "x"
    // buys the second run and Esc prevents a third.
    EXPECT_FALSE(guarded(t.app, [&] { return ++calls, 27; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Abandoned);
    EXPECT_EQ(t.text(25, 19, 19), " PRINTER NOT READY ");
}

TEST(Guarded, ClearsAbortFlagBeforeTheOperation) {
    TestApp t;
    t.app.abortFlag = AbortFlag::Abandoned;
    // It starts as the wrong value, so the check below also fails if the operation never ran.
    AbortFlag seen = AbortFlag::Abandoned;
    EXPECT_TRUE(guarded(t.app, [&] { return seen = t.app.abortFlag, 0; }));
    EXPECT_EQ(seen, AbortFlag::Clear);
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
}

// The Calendar group does not set the abort flag, so after Esc it still holds the Clear that
// guarded put there. In such a group the false result is what tells the caller that the work was
// given up.
TEST(Guarded, GroupsThatKeepAbortFlagStillGiveUp) {
    TestApp t;
    ErrorGroupScope scope(t.app, ErrorGroup::Calendar);
    t.face.press(keys::Esc);
    EXPECT_FALSE(guarded(t.app, [] { return 53; }));
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
}

TEST(ErrorGroupScope, GivesTheCallersGroupBack) {
    TestApp t;
    {
        ErrorGroupScope outer(t.app, ErrorGroup::Utility);
        {
            ErrorGroupScope inner(t.app, ErrorGroup::Printing);
            EXPECT_EQ(t.app.errorGroup, ErrorGroup::Printing);
        }
        EXPECT_EQ(t.app.errorGroup, ErrorGroup::Utility);
    }
    // With both scopes gone the app is back at the group a fresh TestApp starts with.
    EXPECT_EQ(t.app.errorGroup, ErrorGroup::Menu);
}

}  // namespace
