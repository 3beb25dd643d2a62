/*
 * Drives saveFormat with scripted keys and compares the table in memory, the bytes of SUMWELL3.DAT
 * and the screen. A save goes from the name line to a Y/N confirmation and then, for a name
 * already stored, to a second question before anything is replaced. Keys have to be queued before
 * the call; when they run out, the wait for a key throws KeyScriptExhausted, which two tests use
 * to stop at a question and inspect it. Records are 71 bytes, so the file size tells how many were
 * written.
 */
#include "formats/save_format.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/formats_file.h"
#include "shell/base/error_numbers.h"
#include "support/test_app.h"

namespace {
// Gives the bytes expected for one format. Records lie end to end in the file, so joining several
// results makes a whole file.
std::string storedRecord(const std::string& name, const WorksheetFormat& format) {
    FormatRecord record;
    record.setName(name);
    storeSettings(record, format);
    return record.bytes();
}

// The two decimal settings differ, as do the ranges at indexes 1 and 2, so a mix-up between them
// shows in the stored bytes.
WorksheetFormat twoNumberAddition() {
    WorksheetFormat f = newWorksheetFormat(Operation::Addition);
    f.problemsAcross = 4;
    f.problemsDown = 5;
    f.topDigits = 2;
    f.middleDigits = 0;
    f.bottomDigits = 2;
    f.topDecimals = 1;
    f.bottomDecimals = 2;
    f.rangeMin = {0, 10, 5, 5};
    f.rangeMax = {0, 99, 50, 50};
    return f;
}

struct SaveFormat : ::testing::Test {
    TestApp t;
    FormatTable table;
    std::string datFile() { return readFileBytes(t.dir / "SUMWELL3.DAT"); }
    // Clears the suggested name before typing, because Enter alone would accept "Format name ?".
    void typeName(const std::string& name) {
        t.face.press(keys::CtrlBackspace);
        t.face.type(name);
        t.face.press(keys::Enter);
    }
};
}  // namespace

TEST_F(SaveFormat, EnterAloneSavesUnderTheGivenName) {
    t.face.press({keys::Enter, "y"});
    saveFormat(t.app, table, twoNumberAddition());
    EXPECT_EQ(table.formatCount, 1);
    EXPECT_EQ(table.changeMark, ChangeMark::Unchanged);
    EXPECT_EQ(datFile(), storedRecord("Format name ?", twoNumberAddition()));
}

TEST_F(SaveFormat, ConfirmationIsCentredOnTheName) {
    typeName("Grade 4 test");
    // The script ends at the Y/N question, which stays on screen for the checks. The three pieces
    // must meet exactly: 20 + 21 characters gives 41, and 41 + 12 gives 53.
    EXPECT_THROW(saveFormat(t.app, table, twoNumberAddition()), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 23, 20, "Format name will be <", 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 23, 41, "Grade 4 test", 1, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 23, 53, "> Y/N ", 0, 7));
}

TEST_F(SaveFormat, NoOrEscLeavesTableAndFileAlone) {
    typeName("Week 1");
    // The x is neither answer, so the question goes on waiting; n then declines.
    t.face.press({"x", "n"});
    saveFormat(t.app, table, twoNumberAddition());
    t.face.press(keys::Esc);
    saveFormat(t.app, table, twoNumberAddition());
    EXPECT_FALSE(table.formatsLoaded);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "SUMWELL3.DAT"));
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

TEST_F(SaveFormat, ExistingNameAsksWhetherToReplaceIt) {
    writeFileBytes(t.dir / "SUMWELL3.DAT",
                   storedRecord("Week 1", newWorksheetFormat(Operation::Division)));
    typeName("Week 1");
    // This y only confirms the name; the question about replacing finds no key left and throws.
    t.face.press("y");
    EXPECT_THROW(saveFormat(t.app, table, twoNumberAddition()), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 22, 26, "Name <", 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 32, "Week 1", 1, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 38, "> already exists", 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 23, 28, "It will be replaced Y/N ", 0, 7));
}

TEST_F(SaveFormat, ReplacementKeepsStoredNameAndReservedWords) {
    FormatRecord old =
        FormatRecord::fromBytes(storedRecord("  Week 1", newWorksheetFormat(Operation::Division)));
    // Word 63 must survive the replacement and word 67 must not: the expected record sets only 63
    // again. The names match although their leading blanks differ, and the stored two blanks win
    // over the typed one.
    old.setWord(63, 77);
    old.setWord(67, 99);
    writeFileBytes(t.dir / "SUMWELL3.DAT", old.bytes());
    typeName(" Week 1");
    t.face.press({"y", "y"});
    saveFormat(t.app, table, twoNumberAddition());
    FormatRecord expected = FormatRecord::fromBytes(storedRecord("  Week 1", twoNumberAddition()));
    expected.setWord(63, 77);
    EXPECT_EQ(table.formatCount, 1);
    EXPECT_EQ(table.currentFormat, 1);
    EXPECT_EQ(datFile(), expected.bytes());
}

TEST_F(SaveFormat, NameDifferingOnlyInCaseIsANewFormat) {
    writeFileBytes(t.dir / "SUMWELL3.DAT", storedRecord("Week 1", twoNumberAddition()));
    typeName("WEEK 1");
    // One y is enough, since a name in other case is no match and nothing is to be replaced.
    t.face.press("y");
    saveFormat(t.app, table, newWorksheetFormat(Operation::Subtraction));
    EXPECT_EQ(table.formatCount, 2);
    EXPECT_EQ(table.slot(2).trimmedName(), "WEEK 1");
    EXPECT_EQ(datFile().size(), 142u);
}

TEST_F(SaveFormat, HundredthFormatIsSavedAndTheNextRefused) {
    std::string file;
    for (int i = 1; i <= 99; ++i)
        file += storedRecord("F" + std::to_string(i), twoNumberAddition());
    writeFileBytes(t.dir / "SUMWELL3.DAT", file);
    typeName("Last");
    t.face.press("y");
    saveFormat(t.app, table, twoNumberAddition());
    EXPECT_EQ(table.formatCount, 100);
    // Kept to prove that the refused save leaves the file the same byte for byte.
    const std::string full = datFile();
    EXPECT_EQ(full.size(), 7100u);

    typeName("F1");  // not even an existing name is replaced at the limit
    t.face.press("y");
    saveFormat(t.app, table, newWorksheetFormat(Operation::Division));
    EXPECT_EQ(table.formatCount, 100);
    EXPECT_EQ(datFile(), full);
    // The message has 45 characters and fills columns 18 to 62, which leaves 17 blanks before it
    // and 18 after.
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, std::string(17, ' '), 7, 1));
    EXPECT_TRUE(
        textWithColours(t.screen(), 25, 18, " You have reached the maximum of 100 formats ", 7, 4));
    EXPECT_TRUE(textWithColours(t.screen(), 25, 63, std::string(18, ' '), 7, 1));
}

TEST_F(SaveFormat, VarietyMixAndTwoNumberRangesAreStoredAsSet) {
    WorksheetFormat variety = twoNumberAddition();
    variety.operation = Operation::Variety;
    variety.middleDigits = 3;
    t.face.press({keys::Enter, "y"});
    saveFormat(t.app, table, variety);
    const FormatRecord& saved = table.slot(1);
    EXPECT_EQ(saved.word(41), 3);
    EXPECT_EQ(saved.word(55), 5);
    EXPECT_EQ(saved.word(57), 50);
    EXPECT_EQ(saved.word(59), 5);
    EXPECT_EQ(saved.word(61), 50);
}

TEST_F(SaveFormat, AbandonedRewriteKeepsTheRecordInTheTable) {
    t.face.press({keys::Enter, "y"});
    // The count includes the operations of the load, so a change there moves this failure to
    // another step. The Esc queued next answers the error report.
    t.files.failOperation(6, err::DiskFull);  // past the load, inside the rewrite
    t.face.press(keys::Esc);
    saveFormat(t.app, table, twoNumberAddition());
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(table.formatCount, 1);
    // The record is in memory while the file is empty. ChangedBySave marks that difference, where
    // a finished save leaves Unchanged.
    EXPECT_EQ(table.changeMark, ChangeMark::ChangedBySave);
    EXPECT_EQ(datFile(), "");
}
