/*
 * Exercises the operations on the in-memory table of formats: finding by name, locating by part of
 * a name, removing and sorting. tableOf fills slots counted from 1 and names reads them back in
 * order, so a test can state its result as a list of names. The slots and formatCount are one
 * state: records above the count may still hold old bytes but are not part of the list.
 */
#include "formats/format_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
FormatTable tableOf(const std::vector<std::pair<std::string, std::string>>& formats) {
    FormatTable table;
    for (const auto& [name, operation] : formats) {
        // The count is raised before the slot is taken, so the first format lands in slot 1 and
        // slot 0 is left alone.
        FormatRecord& slot = table.slot(++table.formatCount);
        slot.setName(name);
        slot.setOperationName(operation);
    }
    return table;
}

std::vector<std::string> names(const FormatTable& table) {
    std::vector<std::string> result;
    // Names come back trimmed, so "  apple" is compared as "apple" further down.
    for (int i = 1; i <= table.formatCount; ++i) result.push_back(table.slot(i).trimmedName());
    return result;
}
}  // namespace

TEST(FindFormat, ComparesTrimmedNamesWithLetterCaseCounting) {
    FormatTable table = tableOf({{"Week 1", "Addition"}, {"  Week 2", "Division"}});
    EXPECT_EQ(findFormat(table, "  Week 1  ").slot, 1);
    EXPECT_TRUE(findFormat(table, "Week 2").found);
    EXPECT_EQ(findFormat(table, "Week 2").slot, 2);
    FoundFormat lower = findFormat(table, "week 1");
    EXPECT_FALSE(lower.found);
    // Slot 0 means not found, which works because formats are numbered from 1.
    EXPECT_EQ(lower.slot, 0);
    EXPECT_FALSE(findFormat(FormatTable{}, "").found);
}

TEST(LocateSlot, BeginningFirstThenAnywhere) {
    FormatTable table =
        tableOf({{"Fractions B", "Addition"}, {"Add 2", "Addition"}, {"Grade 2 add", "Variety"}});
    // "Add" matches the beginning of slot 2. "add" begins no name, but stands inside "Grade 2
    // add", so the search gives 3; letter case counts both times.
    EXPECT_EQ(locateSlot(table, "Add"), 2);
    EXPECT_EQ(locateSlot(table, "add"), 3);
    EXPECT_EQ(locateSlot(table, "ADD 2"), 0);
    EXPECT_EQ(locateSlot(table, "2 "), 3);  // a blank typed counts
    EXPECT_EQ(locateSlot(table, "B "), 0);  // trimmed names end without one
}

TEST(RemoveFormat, LaterSlotsMoveDownAndTheLastKeepsItsBytes) {
    FormatTable table = tableOf({{"A", "Addition"},
                                 {"B", "Addition"},
                                 {"C", "Addition"},
                                 {"D", "Addition"},
                                 {"E", "Addition"}});
    // Marks a word outside the name, to show that the whole record moves from slot 5 to slot 4.
    table.slot(5).setWord(63, 1234);
    removeFormat(table, 3);
    EXPECT_EQ(names(table), (std::vector<std::string>{"A", "B", "D", "E"}));
    EXPECT_EQ(table.slot(4).word(63), 1234);
    // The count is now 4, so this leftover "E" is a second copy outside the list. Code that walks
    // the table has to stop at formatCount.
    EXPECT_EQ(table.slot(5).trimmedName(), "E");

    FormatTable single = tableOf({{"Only", "Addition"}});
    removeFormat(single, 1);
    EXPECT_EQ(single.formatCount, 0);
}

TEST(SortTable, ByTypeInOrderOfOperationNames) {
    FormatTable table = tableOf({{"1", "Variety"},
                                 {"2", "Subtraction"},
                                 {"3", "Multiplication"},
                                 {"4", "Division"},
                                 {"5", "Addition"}});
    // The result tells whether anything moved. Types sort by their stored names, so Addition comes
    // first and Variety last.
    EXPECT_TRUE(sortTable(table, SortField::Type));
    EXPECT_EQ(names(table), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

TEST(SortTable, ByNameIgnoresCaseAndBlanksAndPutsPrefixesFirst) {
    FormatTable table = tableOf({{"Bee", "Addition"},
                                 {"  apple", "Addition"},
                                 {"Week 10", "Addition"},
                                 {"Week 1", "Addition"},
                                 {"~tilde", "Addition"}});
    // "Week 1" is a prefix of "Week 10" and goes before it. The tilde's code is higher than that
    // of any letter, so "~tilde" ends up last.
    EXPECT_TRUE(sortTable(table, SortField::Name));
    EXPECT_EQ(names(table),
              (std::vector<std::string>{"apple", "Bee", "Week 1", "Week 10", "~tilde"}));
}

TEST(SortTable, EqualKeysAndSortedTablesMoveNothing) {
    FormatTable sorted = tableOf({{"a", "Addition"}, {"b", "Addition"}, {"c", "Addition"}});
    EXPECT_FALSE(sortTable(sorted, SortField::Name));
    // The two names differ in letter case alone and count as equal, so they keep their order and
    // the sort reports no change.
    FormatTable sameKey = tableOf({{"week", "Addition"}, {"WEEK", "Addition"}});
    EXPECT_FALSE(sortTable(sameKey, SortField::Name));
    EXPECT_EQ(sameKey.slot(1).trimmedName(), "week");
}

TEST(SortTable, LeavesSlotsAboveTheCountAlone) {
    FormatTable table = tableOf({{"b", "Addition"}, {"a", "Addition"}});
    // This name would sort before "a" and "b" if the sort went past the count of 2.
    table.slot(3).setName("0 left over");
    EXPECT_TRUE(sortTable(table, SortField::Name));
    EXPECT_EQ(table.slot(3).trimmedName(), "0 left over");
}
