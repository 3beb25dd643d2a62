/*
 * Exercises the in-memory table behind the custom printer editor: slot 1 holds the printer name,
 * later slots hold functions, and a spare slot may follow for a new one. Each test loads records,
 * moves with step, which wraps at both ends, and looks at the current slot. prepareSave readies
 * the current slot for storing and returns how many records are to be written.
 */
#include "printer/custom_code_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> records(int count) {
    std::vector<std::string> result{"Laser"};
    for (int n = 2; n <= count; ++n) result.push_back("F" + std::to_string(n) + ",27");
    return result;
}

std::string trimmed(const std::string& slot) {
    return recordText(slot);
}

// An empty table offers no spare, so stepping stays on slot 1 until there is a name.
TEST(CustomCodeTable, EmptyFileGivesTheNameSlotAlone) {
    CustomCodeTable table;
    table.load({});
    EXPECT_EQ(table.slotCount(), 1);
    EXPECT_EQ(trimmed(table.current()), "Printer name");
    EXPECT_TRUE(table.nameIsPrompt());
    table.step(1);
    EXPECT_EQ(table.currentSlot(), 1);
    EXPECT_EQ(trimmed(table.current()), "Printer name");
    EXPECT_EQ(table.prepareSave(), 1);
}

TEST(CustomCodeTable, SpareSlotShowsTheNewFunctionPromptAndWraps) {
    CustomCodeTable table;
    table.load(records(1));
    EXPECT_EQ(table.slotCount(), 2);
    table.step(-1);
    EXPECT_EQ(table.currentSlot(), 2);
    EXPECT_EQ(trimmed(table.current()), "Add new function and codes");
    table.step(1);
    EXPECT_EQ(table.currentSlot(), 1);
    EXPECT_EQ(trimmed(table.current()), "Laser");
}

// Saving a stored slot writes just the stored records, and the spare is added only when it is the
// slot being saved: with 10 stored, saving slot 4 writes 10 and saving slot 11 writes 11.
TEST(CustomCodeTable, RecordsWrittenBySavingASlot) {
    struct Case {
        int stored;
        int saved;
        int written;
    };
    const Case cases[] = {{1, 1, 1},    {1, 2, 2},   {10, 4, 10},
                          {10, 11, 11}, {11, 4, 11}, {11, 11, 11}};
    for (const Case& c : cases) {
        CustomCodeTable table;
        table.load(records(c.stored));
        // load starts at slot 1, so saved - 1 steps reach the slot to save.
        for (int n = 1; n < c.saved; ++n) table.step(1);
        EXPECT_EQ(table.prepareSave(), c.written) << c.stored << " stored, saving " << c.saved;
    }
}

TEST(CustomCodeTable, NoSpareAtElevenAndNoOverrunBeyond) {
    CustomCodeTable table;
    // Of 14 records only the first 11 are taken in, which also uses up the place for a spare;
    // stepping back from slot 1 therefore lands on F11.
    table.load(records(14));
    EXPECT_EQ(table.storedCount(), 11);
    EXPECT_EQ(table.slotCount(), 11);
    EXPECT_FALSE(table.hasSpare());
    table.step(-1);
    EXPECT_EQ(table.currentSlot(), 11);
    EXPECT_EQ(trimmed(table.current()), "F11,27");
}

TEST(CustomCodeTable, SavingCutsTheNameToFifteen) {
    CustomCodeTable table;
    table.load({});
    table.setCurrent("ABCDEFGHIJKLMNOPQRST");
    // The cut happens here: the 20 letters become 15, and the record is still padded to its full
    // 70 characters.
    table.prepareSave();
    EXPECT_EQ(table.slot(1), asPrinterCodeRecord("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(table.slot(1).size(), 70u);
}

// Blanks around the prompt are ignored, but case and extra text count. A stored blank name is not
// the prompt, unlike a table loaded with no records.
TEST(CustomCodeTable, NamePromptIsRecognisedBetweenBlanksOnly) {
    struct Case {
        std::string name;
        bool prompt;
    };
    const Case cases[] = {{"Printer name", true},
                          {"  Printer name", true},
                          {"Printer name x", false},
                          {"printer name", false},
                          {"", false}};
    for (const Case& c : cases) {
        CustomCodeTable table;
        table.load({c.name});
        EXPECT_EQ(table.nameIsPrompt(), c.prompt) << c.name;
    }
}

TEST(PrinterCodeRecord, PaddedOrCutToSeventyAndReadBackTrimmed) {
    EXPECT_EQ(asPrinterCodeRecord("ab"), "ab" + std::string(68, ' '));
    EXPECT_EQ(asPrinterCodeRecord(std::string(80, 'x')), std::string(70, 'x'));
    EXPECT_EQ(recordText("Reset,27 " + std::string(61, ' ')), "Reset,27");
    // Zero bytes at the end are trimmed like blanks; the explicit length keeps them in the test
    // string.
    EXPECT_EQ(recordText(std::string("Bold\0\0", 6)), "Bold");
    EXPECT_EQ(recordText(std::string(70, ' ')), "");
}

}  // namespace
