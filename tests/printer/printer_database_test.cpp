/*
 * Feeds printer description lines to addLine one at a time and checks how they are grouped: a line
 * starting with an asterisk opens a printer, and the lines after it become that printer's code
 * lines. The cases cover the limits on both, the shorter list that installedCodeLines takes from a
 * stored printer, and the search for the Custom entry.
 */
#include "printer/printer_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stops at the first false from addLine, so lines after a full table are never offered.
PrinterDatabase parse(const std::vector<std::string>& lines) {
    PrinterDatabase database;
    for (const std::string& line : lines)
        if (!database.addLine(line)) break;
    return database;
}

TEST(PrinterDatabase, PrinterLinesDropTwoCharactersAndOwnTheLinesBelow) {
    PrinterDatabase db =
        parse({"stray line", "* Dot matrix", "Reset,27,64", "*xLaser", "*", "*y", "Form feed,12"});
    ASSERT_EQ(db.printers.size(), 4u);
    EXPECT_EQ(db.printers[0].name, "Dot matrix");
    EXPECT_EQ(db.printers[0].codeLines, std::vector<std::string>{"Reset,27,64"});
    EXPECT_EQ(db.printers[1].name, "Laser");
    EXPECT_TRUE(db.printers[1].codeLines.empty());
    EXPECT_EQ(db.printers[2].name, "");
    EXPECT_EQ(db.printers[3].name, "");
    EXPECT_EQ(db.printers[3].codeLines, std::vector<std::string>{"Form feed,12"});
    // Entries count from 1, so 0 means that no Custom printer was found.
    EXPECT_EQ(db.customEntry, 0);
}

TEST(PrinterDatabase, StopsAtTheTenthPrinterLine) {
    PrinterDatabase db;
    for (int p = 1; p <= 9; ++p) {
        EXPECT_TRUE(db.addLine("* P" + std::to_string(p)));
        EXPECT_TRUE(db.addLine("Reset,27,64"));
    }
    // The tenth printer is still stored although the call returns false; the result says to stop
    // reading, not that the line was refused.
    EXPECT_FALSE(db.addLine("* P10"));
    EXPECT_EQ(db.printers.size(), 10u);
    EXPECT_TRUE(db.printers[9].codeLines.empty());
}

TEST(PrinterDatabase, KeepsAtMostFifteenCodeLinesAndInstallsTwelve) {
    std::vector<std::string> lines{"* Big"};
    for (int k = 1; k <= 20; ++k)
        lines.push_back("F" + std::to_string(k) + "," + std::to_string(k));
    PrinterDatabase db = parse(lines);
    ASSERT_EQ(db.printers[0].codeLines.size(), 15u);
    std::vector<std::string> installed = installedCodeLines(db.printers[0]);
    ASSERT_EQ(installed.size(), 12u);
    EXPECT_EQ(installed.front(), "F1,1");
    EXPECT_EQ(installed.back(), "F12,12");
}

TEST(PrinterDatabase, InstallationStopsAtTheFirstEmptyCodeLine) {
    PrinterDatabase db = parse({"* P", "Reset,27,64", "", "Bold,27,69"});
    EXPECT_EQ(db.printers[0].codeLines.size(), 3u);
    EXPECT_EQ(installedCodeLines(db.printers[0]), std::vector<std::string>{"Reset,27,64"});
}

TEST(PrinterDatabase, FindsCustomWithItsFirstHotMarkRemoved) {
    struct Case {
        std::string line;
        bool custom;
    };
    // The first two characters go before the comparison, so *Custom leaves ustom. One ^ is then
    // taken out: ^Cus^tom becomes Cus^tom and fails.
    const Case cases[] = {{"* Custom", true},  {"* ^Custom", true},  {"* Cus^tom", true},
                          {"* custom", false}, {"* Custom ", false}, {"* ^Cus^tom", false},
                          {"*Custom", false}};
    for (const Case& c : cases) {
        PrinterDatabase db = parse({"* Other", c.line});
        EXPECT_EQ(db.customEntry, c.custom ? 2 : 0) << c.line;
    }
}

}  // namespace
