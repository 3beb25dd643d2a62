/*
 * Turns the lines of an installed printer into what a menu can show, through functionListOf: the
 * first line gives the title, and the following code lines give the entries, cut at the comma. The
 * result also carries the raw code lines and the position of the Set Page function, and a
 * placeholder entry stands in when there are no code lines.
 */
#include "printer/printer_function_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PrinterFunctionList, PlaceholderWhenThereAreNoCodeLines) {
    struct Case {
        std::vector<std::string> lines;
        std::string title;
        std::string entry;
    };
    // A missing, empty or None title counts as no printer; another title without code lines counts
    // as a printer without codes.
    const Case cases[] = {
        {{}, "", printerfunctions::NoPrinter},
        {{"None"}, "None", printerfunctions::NoPrinter},
        {{""}, "", printerfunctions::NoPrinter},
        {{"Laser"}, "Laser", printerfunctions::NoCodes},
        {{"Custom"}, "Custom", printerfunctions::NoCodes},
    };
    for (const Case& c : cases) {
        PrinterFunctionList list = functionListOf(c.lines);
        EXPECT_EQ(list.title, c.title);
        EXPECT_EQ(list.entries, std::vector<std::string>{c.entry});
        EXPECT_TRUE(list.codeLines.empty());
        EXPECT_EQ(list.setPageEntry, 0);
    }
}

TEST(PrinterFunctionList, EntriesAreFunctionNamesCutToFifteen) {
    PrinterFunctionList list =
        functionListOf({"A printer with a long name", "A function with a long name,27",
                        "Reset,27,64", "No comma"});
    EXPECT_EQ(list.title, "A printer with ");
    EXPECT_EQ(list.entries, (std::vector<std::string>{"A function with", "Reset", "No comma"}));
    EXPECT_EQ(list.codeLines[1], "Reset,27,64");
}

TEST(PrinterFunctionList, NamesTheListCouldNotShowStayEntries) {
    // An empty name becomes one blank and a leading dash gets a blank before it, so the entry
    // count still matches the code lines.
    PrinterFunctionList list = functionListOf({"P", ",27", "-Dash,45", "Next,1"});
    EXPECT_EQ(list.entries, (std::vector<std::string>{" ", " -Dash", "Next"}));
}

TEST(PrinterFunctionList, TheLastSetPageWinsAndCaseMatters) {
    EXPECT_EQ(
        functionListOf({"P", "Set Page,1", "Reset,2", "Set Page,3", "set page,4"}).setPageEntry, 3);
    EXPECT_EQ(functionListOf({"P", "Set Page ,1", "SET PAGE,2"}).setPageEntry, 0);
    EXPECT_EQ(functionListOf({"P", "Set Page"}).setPageEntry, 1);
}

TEST(PrinterFunctionList, ReadsNoMoreThanTwelveCodeLines) {
    std::vector<std::string> lines{"P"};
    // Set Page is the thirteenth code line, one past the limit, so it must not be found.
    for (int k = 1; k <= 14; ++k) lines.push_back(k == 13 ? "Set Page,1" : "F,1");
    PrinterFunctionList list = functionListOf(lines);
    EXPECT_EQ(list.entries.size(), 12u);
    EXPECT_EQ(list.setPageEntry, 0);
}

}  // namespace
