/*
 * Checks how the codes of the installed printer are read and sent. Two routes start from
 * SUMWELL3.PRN: sendPrinterFunction shows its functions in a list and sends the chosen one to the
 * printer, while setPageCodes and readSetPageCodes return the Set Page bytes and send nothing. The
 * tests write the file, script the keys, then compare the printer's bytes and the last screen.
 * Decimal codes are turned into single bytes, so many expected values are control characters.
 */
#include "printer/printer_function.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printer/set_page_codes.h"
#include "shell/base/error_numbers.h"
#include "support/test_app.h"
#include "support/unprivileged.h"

namespace {

// A shared set-up the user may read but not write still gives its codes.
TEST(InstalledPrinterFile, ReadOnlyFileIsReadForItsCodes) {
    TestApp t;
    writeFileBytes(t.dir / "SUMWELL3.PRN", "Laser\r\nSet Page,27,69\r\n");
    std::filesystem::permissions(t.dir / "SUMWELL3.PRN", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
    // The other user must also be able to list and enter the directory, or the file could not be
    // reached whatever its own permissions.
    std::filesystem::permissions(
        t.dir.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add);
    std::string skip;
    // The check runs as an ordinary user because root is not bound by permission bits and would
    // prove nothing. A reason left in skip means the test could not be carried out here.
    bool held = holdsAsUnprivilegedUser(
        [&] {
            std::string codes = setPageCodes(t.app);
            // The literal is split because E is a hex digit and would otherwise be read as part of
            // the \x1b escape.
            return codes ==
                       "\x1b"
                       "E" &&
                   t.app.abortFlag == AbortFlag::Clear;
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_TRUE(held);
}

// Every reader of the installed printer makes a missing file, empty, as it
// looks for one: the list of the "Printer" entry, and the Set Page codes of
// a print run from the menus and from the command line.
TEST(InstalledPrinterFile, EveryReaderCreatesAMissingFileEmpty) {
    const std::pair<const char*, std::function<void(TestApp&)>> readers[] = {
        {"function list",
         [](TestApp& t) {
             t.face.press(keys::Esc);
             sendPrinterFunction(t.app, FunctionListPlace::MainMenu);
         }},
        {"the menus' print run", [](TestApp& t) { EXPECT_EQ(setPageCodes(t.app), ""); }},
        {"the command line's print run",
         [](TestApp& t) {
             // Starts non-empty to show that the codes are cleared even when the file had to be
             // created.
             std::string codes = "x";
             EXPECT_EQ(readSetPageCodes(t.files, codes), 0);
             EXPECT_EQ(codes, "");
         }},
    };
    // Each reader gets its own app, so the file cannot be left over from the reader before it.
    for (const auto& [name, read] : readers) {
        TestApp t;
        read(t);
        EXPECT_TRUE(std::filesystem::is_regular_file(t.dir / "SUMWELL3.PRN")) << name;
        EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.PRN"), "") << name;
        EXPECT_TRUE(t.printer.bytes.empty()) << name;
        EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear) << name;
    }
}

class SendPrinterFunction : public ::testing::Test {
  protected:
    void installed(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        writeFileBytes(t.dir / "SUMWELL3.PRN", text);
    }
    // The list as it stood when the last key was read.
    std::string shownEntry(int row, int col, int length) {
        return t.face.lastPresented().text(row, col, length);
    }
    TestApp t;
};

TEST_F(SendPrinterFunction, MissingFileOffersNoInstalledPrinter) {
    // Enter picks the placeholder, which has no codes to send; Esc is there to leave the list.
    t.face.press({keys::Enter, keys::Esc});
    sendPrinterFunction(t.app, FunctionListPlace::MainMenu);
    EXPECT_TRUE(t.printer.bytes.empty());
    EXPECT_EQ(shownEntry(6, 56, 20), "No installed printer");
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
}

// A first line of "None" counts as no printer at all, while a real name without code lines gets a
// different text. Either way the first line still appears in the heading.
TEST_F(SendPrinterFunction, PlaceholdersUnderThePrinterName) {
    struct Case {
        std::string line;
        std::string entry;
    };
    for (const Case& c :
         {Case{"None", "No installed printer"}, Case{"Laser", "No printer codes"}}) {
        TestApp fresh;
        writeFileBytes(fresh.dir / "SUMWELL3.PRN", c.line + "\r\n");
        fresh.face.press({keys::Enter, keys::Esc});
        sendPrinterFunction(fresh.app, FunctionListPlace::MainMenu);
        EXPECT_NE(fresh.face.lastPresented().rowText(5).find(c.line), std::string::npos) << c.line;
        EXPECT_EQ(fresh.face.lastPresented().text(6, 56, static_cast<int>(c.entry.size())),
                  c.entry);
        EXPECT_TRUE(fresh.printer.bytes.empty()) << c.line;
    }
}

TEST_F(SendPrinterFunction, MainMenuListComesBackAfterEachSendingUntilEsc) {
    installed({"Laser", "Reset,27,64", "Gap,27,,69,", "Rounded, 27.5,300,x,26.5"});
    // The highlight starts on the first entry each time the list comes back, so two Downs are
    // needed to reach the third function after the second was sent.
    t.face.press(
        {keys::Enter, keys::Down, keys::Enter, keys::Down, keys::Down, keys::Enter, keys::Esc});
    sendPrinterFunction(t.app, FunctionListPlace::MainMenu);
    // 300 is no byte and left out; "x" holds no digits and reads as 0.
    EXPECT_EQ(t.printer.bytes, std::string("\x1b@\x1b\0E\0\x1c\0\x1a", 9));
    // Each chosen function is a print job of its own.
    EXPECT_EQ(t.printer.jobsEnded, 3);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
}

// Unlike the main menu's list, this one closes after a single sending, so one Enter is enough and
// no Esc follows. The area it covered must then be blank.
TEST_F(SendPrinterFunction, PrintOptionsSendOneFunctionAndClearTheirArea) {
    struct Case {
        FunctionListPlace place;
        int listRow, listCol;
        int clearRow, clearCol, clearRows, clearCols;
    };
    // The setup place clears rows 5 to 18 and columns 51 to 77, starting one column left of the
    // list; the browser place clears rows 9 to 22 and columns 8 to 32.
    for (const Case& c : {Case{FunctionListPlace::OptionsSetup, 5, 52, 5, 51, 14, 27},
                          Case{FunctionListPlace::OptionsBrowser, 9, 8, 9, 8, 14, 25}}) {
        TestApp fresh;
        writeFileBytes(fresh.dir / "SUMWELL3.PRN", "Laser\r\nReset,27,69\r\n");
        fresh.face.press(keys::Enter);
        sendPrinterFunction(fresh.app, c.place);
        EXPECT_EQ(fresh.printer.bytes,
                  "\x1b"
                  "E");
        EXPECT_EQ(fresh.face.lastPresented().at(c.listRow, c.listCol).ch, 218)
            << static_cast<int>(c.place);
        for (int r = c.clearRow; r < c.clearRow + c.clearRows; ++r)
            EXPECT_TRUE(textWithColours(fresh.screen(), r, c.clearCol,
                                        std::string(static_cast<std::size_t>(c.clearCols), ' '), 0,
                                        7));
    }
}

// Names must match in case, so "set page" does not count, and the later of the two exact matches
// wins. Its 27.5 rounds to 28, the final \x1c. Both ways of reading must agree.
TEST_F(SendPrinterFunction, SetPageTakesTheLastOfThatName) {
    installed({"Laser", "Set Page,1,2", "Reset,27,69", "Set Page,27,38,108,27.5", "set page,9"});
    EXPECT_EQ(setPageCodes(t.app), "\x1b&l\x1c");
    EXPECT_TRUE(t.printer.bytes.empty());
    std::string codes;
    EXPECT_EQ(readSetPageCodes(t.files, codes), 0);
    EXPECT_EQ(codes, "\x1b&l\x1c");
}

// The first read finds no printer file, the second a file without a Set Page line; neither is an
// error.
TEST_F(SendPrinterFunction, WithoutSetPageOrPrinterFileNothingIsReturned) {
    std::string codes = "left over";
    EXPECT_EQ(readSetPageCodes(t.files, codes), 0);
    EXPECT_EQ(codes, "");
    installed({"Laser", "Reset,27,69"});
    EXPECT_EQ(setPageCodes(t.app), "");
}

TEST_F(SendPrinterFunction, GivenUpReadOfThePrinterFileGivesNoCodes) {
    installed({"Laser", "Set Page,27,69,12"});
    // The file holds valid codes, so an empty result can only come from the read that was given
    // up.
    t.files.failOperation(1, err::DiskNotReady);
    t.face.press(keys::Esc);
    EXPECT_EQ(setPageCodes(t.app), "");
    EXPECT_NE(t.face.lastPresented().rowText(25).find(" DISK NOT READY "), std::string::npos);
}

// A |command printer fails when its job is handed over, after every byte
// went out; abandoning that error leaves the function like a failed byte.
TEST_F(SendPrinterFunction, AbandonedPrinterErrorLeavesTheFunction) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*fail)(TestPrinter&);
    };
    for (const Case& c :
         {Case{"send", [](TestPrinter& p) { p.failSend(1, err::PrinterFault); }},
          Case{"job end", [](TestPrinter& p) { p.failEndJob(err::PrinterFault); }}}) {
        TestApp fresh;
        writeFileBytes(fresh.dir / "SUMWELL3.PRN", "Laser\r\nReset,27,64\r\n");
        c.fail(fresh.printer);
        // Enter sends the function and Esc abandons the error. No key is left for the list, so the
        // function has to return without showing it again.
        fresh.face.press({keys::Enter, keys::Esc});
        sendPrinterFunction(fresh.app, FunctionListPlace::MainMenu);
        EXPECT_EQ(fresh.face.keysLeft(), 0u) << c.what;
        EXPECT_NE(fresh.face.lastPresented().rowText(25).find(" PRINTER NOT READY "),
                  std::string::npos)
            << c.what;
    }
}

}  // namespace
