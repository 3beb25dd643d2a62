/*
 * Runs the printer installation from key press to installed file. A test writes a printer
 * database, scripts the keys that pick an entry and compares the resulting SUMWELL3.PRN byte for
 * byte: the printer's name on the first line, then its code lines. The Custom entry takes its name
 * and codes from SUMWELL3.PRC instead of the database. Keys must be scripted before installPrinter
 * is called, since it reads them while it runs. The last test checks the database that ships with
 * the program.
 */
#include "printer/install_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printer/custom_codes.h"
#include "printer/printer_database.h"
#include "shell/base/error_numbers.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"
#include "support/test_app.h"

namespace {

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Builds the custom file, which holds records made by asPrinterCodeRecord and not the CR LF lines
// of the other two files.
std::string records(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += asPrinterCodeRecord(line);
    return bytes;
}

class InstallPrinter : public ::testing::Test {
  protected:
    void database(const std::vector<std::string>& lines) {
        writeFileBytes(t.dir / "SUMWELL3.PDB", crlf(lines));
    }
    std::string installed() { return readFileBytes(t.dir / "SUMWELL3.PRN"); }
    bool installedExists() { return std::filesystem::exists(t.dir / "SUMWELL3.PRN"); }
    TestApp t;
};

// A line starting with "* " opens a printer and the lines up to the next one are its codes, so
// text before the first is dropped. Down and Enter pick the second printer, whose name is
// installed without the star.
TEST_F(InstallPrinter, WritesTheChosenDatabasePrinter) {
    database({"ignored before any printer", "* Dot matrix", "Set Page,27,67,66", "Reset,27,64",
              "* Laser", "Reset,27,69"});
    t.face.press({keys::Down, keys::Enter});
    installPrinter(t.app);
    EXPECT_EQ(installed(), crlf({"Laser", "Reset,27,69"}));
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
}

TEST(InstallPrinterFaults, EveryAbandonedStepLeavesTheOldOrTheNewPrinterWhole) {
    const std::string before = crlf({"Old printer", "Bold,27,69"});
    const std::string after = crlf({"Dot matrix", "Set Page,27,67,66"});
    bool keptOld = false, wroteNew = false;
    // Fails one operation per run, each in a fresh directory. Early faults leave the old file; a
    // number beyond the last operation disturbs nothing and the new file is written. Both flags
    // must end up set, or the loop has not covered both outcomes.
    for (int nth = 1; nth <= 40; ++nth) {
        TestApp t;
        writeFileBytes(t.dir / "SUMWELL3.PDB", crlf({"* Dot matrix", "Set Page,27,67,66"}));
        writeFileBytes(t.dir / "SUMWELL3.PRN", before);
        t.face.press({keys::Enter, keys::Esc});  // choose the printer; Esc abandons a fault
        t.files.failOperation(nth, err::DiskFull);
        installPrinter(t.app);
        std::string installed = readFileBytes(t.dir / "SUMWELL3.PRN");
        ASSERT_TRUE(installed == before || installed == after) << "fault at operation " << nth;
        keptOld |= installed == before;
        wroteNew |= installed == after;
    }
    EXPECT_TRUE(keptOld);
    EXPECT_TRUE(wroteNew);
}

TEST_F(InstallPrinter, ShowsTheListUnderItsHeading) {
    // The caret marks the letter that picks the entry and is not shown, so the list reads "Dot
    // matrix".
    database({"* ^Dot matrix", "* Laser"});
    t.face.press(keys::Esc);
    installPrinter(t.app);
    const ScreenBuffer& shown = t.face.lastPresented();
    EXPECT_EQ(shown.at(5, 54).ch, cp437::TopLeft);
    EXPECT_NE(shown.rowText(5).find("Select Printer"), std::string::npos);
    EXPECT_EQ(shown.text(6, 56, 10), "Dot matrix");
}

TEST_F(InstallPrinter, EscLeavesTheInstalledPrinterAlone) {
    database({"* Laser", "Reset,27,69"});
    writeFileBytes(t.dir / "SUMWELL3.PRN", crlf({"Old printer", "Bold,27,69"}));
    t.face.press(keys::Esc);
    installPrinter(t.app);
    EXPECT_EQ(installed(), crlf({"Old printer", "Bold,27,69"}));
}

// Twelve printers are in the database but the list stops at ten. P10 has a code line there, yet
// only its name is installed.
TEST_F(InstallPrinter, OffersTenPrintersTheTenthWithoutCodes) {
    std::vector<std::string> lines;
    for (int p = 1; p <= 12; ++p) {
        lines.push_back("* P" + std::to_string(p));
        lines.push_back("Reset,27," + std::to_string(p));
    }
    database(lines);
    t.face.press({keys::Up, keys::Enter});  // Up from the first wraps to the last offered
    installPrinter(t.app);
    EXPECT_EQ(installed(), crlf({"P10"}));
}

// Of 17 code lines F1 to F12 are installed and F13 to F17 dropped, without an error.
TEST_F(InstallPrinter, InstallsTheFirstTwelveCodeLines) {
    std::vector<std::string> lines{"* Big"};
    for (int k = 1; k <= 17; ++k)
        lines.push_back("F" + std::to_string(k) + "," + std::to_string(k));
    lines.push_back("* After");
    database(lines);
    t.face.press(keys::Enter);
    installPrinter(t.app);
    std::vector<std::string> expected{"Big"};
    for (int k = 1; k <= 12; ++k)
        expected.push_back("F" + std::to_string(k) + "," + std::to_string(k));
    EXPECT_EQ(installed(), crlf(expected));
}

// The code line under Custom in the database is ignored. With no custom file the name falls back
// to "Custom", and the file is created on the way.
TEST_F(InstallPrinter, CustomWithoutCodesIsTheSingleLineCustom) {
    database({"* Laser", "Reset,27,69", "* ^Custom", "Never installed,1"});
    t.face.type("C");
    installPrinter(t.app);
    EXPECT_EQ(installed(), crlf({"Custom"}));
    EXPECT_TRUE(std::filesystem::exists(t.dir / "SUMWELL3.PRC"));
}

TEST_F(InstallPrinter, CustomTakesItsNameAndCodesFromTheCustomFile) {
    // The caret stands before the t, so T picks this entry and not C.
    database({"* Laser", "* Cus^tom", "Never installed,1"});
    writeFileBytes(t.dir / "SUMWELL3.PRC", records({"My printer", "Reset,27,64", "Bold,27,69"}));
    t.face.type("T");
    installPrinter(t.app);
    EXPECT_EQ(installed(), crlf({"My printer", "Reset,27,64", "Bold,27,69"}));
}

TEST_F(InstallPrinter, MissingDatabaseReportedAndAbandonedWithoutChange) {
    database({"* Laser"});
    // The database does exist; its absence is simulated by failing the first file operation, and
    // Esc then gives up.
    t.files.failOperation(1, err::FileNotFound);
    t.face.press(keys::Esc);
    installPrinter(t.app);
    EXPECT_NE(t.face.lastPresented().rowText(25).find(" FILE NOT FOUND "), std::string::npos);
    EXPECT_FALSE(installedExists());
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
}

TEST(ShippedPrinterDatabase, ParsesAndSetsUpThePageOfBothCodePrinters) {
    const char* source = std::getenv("SUMWELL_SOURCE_DIR");
    // Without the environment variable the root is two levels above this source file's directory,
    // which works only if the compiled-in path can be resolved from the working directory.
    std::filesystem::path root = source ? std::filesystem::path(source)
                                        : std::filesystem::path(__FILE__).parent_path() / "../..";
    TestApp t;
    std::filesystem::copy_file(root / "data/SUMWELL3.PDB", t.dir / "SUMWELL3.PDB");
    PrinterDatabase db;
    ASSERT_TRUE(readPrinterDatabase(t.app, db));
    std::vector<std::string> names;
    for (const DatabasePrinter& p : db.printers) names.push_back(p.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Plain text", "ESC/P printer", "Laser (PCL)", "Custom"}));
    // Every shipped printer can be picked by its own letter.
    Menu list;
    list.entries = names;
    std::string letters = layoutMenu(list).hotLetters;
    // One letter per entry, and after sorting no two neighbours equal: together these prove that
    // the letters are distinct.
    EXPECT_EQ(letters.size(), names.size());
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(std::adjacent_find(letters.begin(), letters.end()), letters.end()) << letters;
    // Counts from 1, so 4 is the last of the four names, while db.printers is indexed from 0.
    EXPECT_EQ(db.customEntry, 4);
    EXPECT_TRUE(db.printers[0].codeLines.empty());
    for (std::size_t p : {1u, 2u}) {
        std::vector<std::string> lines = installedCodeLines(db.printers[p]);
        // Equal sizes show that no shipped code line is cut off by the limit on installed lines.
        EXPECT_EQ(lines.size(), db.printers[p].codeLines.size()) << names[p];
        EXPECT_EQ(lines.front().rfind("Set Page,", 0), 0u) << names[p];
    }
    EXPECT_EQ(db.printers[1].codeLines.front(), "Set Page,27,67,66");
}

}  // namespace
