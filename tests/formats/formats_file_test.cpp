#include "formats/formats_file.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/base/error_numbers.h"
#include "support/test_app.h"

namespace {
std::string recordBytes(const std::string& name, std::int16_t reserved = 0) {
    FormatRecord record;
    record.setName(name);
    WorksheetFormat format = newWorksheetFormat(Operation::Addition);
    storeSettings(record, format);
    record.setWord(63, reserved);
    return record.bytes();
}

std::string fileOf(int count, const std::string& prefix = "F") {
    std::string bytes;
    for (int i = 1; i <= count; ++i) bytes += recordBytes(prefix + std::to_string(i));
    return bytes;
}

struct FormatsFile : ::testing::Test {
    TestApp t;
    FormatTable table;
    std::filesystem::path datFile() { return t.dir / "SUMWELL3.DAT"; }
    bool tempLeft() { return temporaryFilesLeft(t.dir.path()); }
};
}  // namespace

TEST_F(FormatsFile, MissingFileIsCreatedEmptyAndCountsAsLoaded) {
    loadFormats(t.app, table);
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
    EXPECT_TRUE(table.formatsLoaded);
    EXPECT_EQ(table.formatCount, 0);
    ASSERT_TRUE(std::filesystem::exists(datFile()));
    EXPECT_EQ(std::filesystem::file_size(datFile()), 0u);
    EXPECT_EQ(t.text(25, 35, 11), "PLEASE WAIT");
}

TEST_F(FormatsFile, LoadsAtMostOneHundredRecordsAndRewritesThem) {
    writeFileBytes(datFile(), fileOf(150));
    loadFormats(t.app, table);
    ASSERT_EQ(table.formatCount, 100);
    EXPECT_EQ(table.slot(100).trimmedName(), "F100");
    table.changeMark = ChangeMark::ChangedInList;
    rewriteFormatsFile(t.app, table);
    EXPECT_EQ(table.changeMark, ChangeMark::Unchanged);
    EXPECT_EQ(readFileBytes(datFile()), fileOf(100));
    EXPECT_FALSE(tempLeft());
}

TEST_F(FormatsFile, TrailingPartialRecordIsIgnoredAndDropped) {
    writeFileBytes(datFile(), fileOf(2) + "partial");
    loadFormats(t.app, table);
    EXPECT_EQ(table.formatCount, 2);
    rewriteFormatsFile(t.app, table);
    EXPECT_EQ(readFileBytes(datFile()), fileOf(2));
}

TEST_F(FormatsFile, ReservedWordsTravelWithTheRecords) {
    writeFileBytes(datFile(), recordBytes("Kept", 4321));
    loadFormats(t.app, table);
    rewriteFormatsFile(t.app, table);
    EXPECT_EQ(readFileBytes(datFile()), recordBytes("Kept", 4321));
}

// A TEMP.DAT of an older run, or a user's file of that name, neither leaks
// into the new file nor is touched.
TEST_F(FormatsFile, LeftoverTempFileDoesNotLeakRecordsAndStays) {
    writeFileBytes(t.dir / "TEMP.DAT", fileOf(5, "Old"));
    writeFileBytes(datFile(), fileOf(2));
    loadFormats(t.app, table);
    rewriteFormatsFile(t.app, table);
    EXPECT_EQ(readFileBytes(datFile()), fileOf(2));
    EXPECT_EQ(readFileBytes(t.dir / "TEMP.DAT"), fileOf(5, "Old"));
    EXPECT_FALSE(tempLeft());
}

TEST_F(FormatsFile, EmptyTableRewritesAnEmptyFile) {
    writeFileBytes(datFile(), fileOf(1));
    loadFormats(t.app, table);
    table.formatCount = 0;
    rewriteFormatsFile(t.app, table);
    EXPECT_EQ(std::filesystem::file_size(datFile()), 0u);
}

// Every file step of the rewrite fails once in turn and the user abandons it:
// the formats file is then always the old one whole, and the mark stays;
// only the last step, the folder's record of the rename, comes after the
// new file is in place.
TEST(FormatsFileFaults, AbandonedRewriteStepLeavesTheOldFileWhole) {
    const std::string oldFile = fileOf(2, "Old");
    const std::string newFile = recordBytes("New") + recordBytes("New") + recordBytes("New");
    // begin, open, three writes, close, rename, folder sync
    constexpr int steps = 8;
    for (int step = 1; step <= steps + 2; ++step) {
        TestApp t;
        writeFileBytes(t.dir / "SUMWELL3.DAT", oldFile);
        FormatTable table;
        table.formatsLoaded = true;
        table.formatCount = 3;
        for (int i = 1; i <= 3; ++i) table.slot(i) = FormatRecord::fromBytes(recordBytes("New"));
        table.changeMark = ChangeMark::ChangedBySave;
        t.files.failOperation(step, err::DiskFull);
        t.face.press(keys::Esc);

        rewriteFormatsFile(t.app, table);

        bool faultHit = t.face.keysLeft() == 0;
        EXPECT_EQ(faultHit, step <= steps) << "step " << step;
        EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.DAT"), step < steps ? oldFile : newFile)
            << "step " << step;
        EXPECT_EQ(table.changeMark, faultHit ? ChangeMark::ChangedBySave : ChangeMark::Unchanged)
            << "step " << step;
        EXPECT_FALSE(temporaryFilesLeft(t.dir.path())) << "step " << step;
    }
}

TEST(FormatsFileFaults, RetriedStepCompletesTheRewrite) {
    TestApp t;
    writeFileBytes(t.dir / "SUMWELL3.DAT", fileOf(2, "Old"));
    FormatTable table;
    table.formatCount = 1;
    table.slot(1) = FormatRecord::fromBytes(recordBytes("New"));
    table.changeMark = ChangeMark::ChangedBySave;
    t.files.failOperation(1, err::DiskNotReady, 2);
    t.face.press({"x", "x"});
    rewriteFormatsFile(t.app, table);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.DAT"), recordBytes("New"));
    EXPECT_EQ(table.changeMark, ChangeMark::Unchanged);
}

TEST(FormatsFileFaults, AbandonedLoadLeavesTheTableAsItWasAndNotLoaded) {
    for (int step = 1; step <= 6; ++step) {
        TestApp t;
        writeFileBytes(t.dir / "SUMWELL3.DAT", fileOf(3, "File"));
        FormatTable table;
        table.formatsLoaded = true;
        table.formatCount = 1;
        table.slot(1).setName("Before");
        t.files.failOperation(step, err::DiskMediaError);
        t.face.press(keys::Esc);

        loadFormats(t.app, table);

        // open, count, three reads, close: each step is abandoned in turn
        EXPECT_EQ(t.face.keysLeft(), 0u) << "step " << step;
        EXPECT_EQ(t.app.abortFlag, AbortFlag::Abandoned) << "step " << step;
        EXPECT_FALSE(table.formatsLoaded) << "step " << step;
        EXPECT_EQ(table.formatCount, 1) << "step " << step;
        EXPECT_EQ(table.slot(1).trimmedName(), "Before") << "step " << step;
        EXPECT_EQ(table.slot(2), FormatRecord{}) << "step " << step;
    }
}

namespace {
// Two copies of the program keep a table each of the same file. A format
// saved by one after the other saved is put in by name; a change made in the
// list cannot be merged and gives way to the other's file, with a word on
// line 25.
TEST(FormatsFileSharedFolder, ASaveAfterAnotherCopysSaveKeepsBoth) {
    TestApp t;
    writeFileBytes(t.dir / "SUMWELL3.DAT", fileOf(1, "Old"));
    FormatTable mine, theirs;
    loadFormats(t.app, mine);
    loadFormats(t.app, theirs);
    auto save = [&](FormatTable& table, const std::string& name) {
        int slot =
            findFormat(table, name).found ? findFormat(table, name).slot : ++table.formatCount;
        table.slot(slot) = FormatRecord::fromBytes(recordBytes(name));
        table.changeMark = ChangeMark::ChangedBySave;
        rewriteFormatsFile(t.app, table, slot);
    };
    save(theirs, "Theirs");
    save(mine, "Mine");
    const std::string both = fileOf(1, "Old") + recordBytes("Theirs") + recordBytes("Mine");
    EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.DAT"), both);
    EXPECT_EQ(mine.formatCount, 3);
    EXPECT_EQ(mine.changeMark, ChangeMark::Unchanged);
    // Saving a name the other copy has saved meanwhile replaces that format.
    save(theirs, "Mine");
    EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.DAT"), both);
    EXPECT_EQ(theirs.formatCount, 3);
}

TEST(FormatsFileSharedFolder, AListChangeGivesWayToAnotherCopysSave) {
    TestApp t;
    writeFileBytes(t.dir / "SUMWELL3.DAT", fileOf(2, "Old"));
    FormatTable mine, theirs;
    loadFormats(t.app, mine);
    loadFormats(t.app, theirs);
    theirs.slot(3) = FormatRecord::fromBytes(recordBytes("Theirs"));
    theirs.formatCount = 3;
    theirs.changeMark = ChangeMark::ChangedBySave;
    rewriteFormatsFile(t.app, theirs, 3);
    removeFormat(mine, 1);
    mine.changeMark = ChangeMark::ChangedInList;
    t.face.press("x");  // ends the two seconds of the message
    rewriteFormatsFile(t.app, mine);
    EXPECT_EQ(t.text(25, 23, 36), " CHANGED BY ANOTHER COPY - RELOADED ");
    const std::string theirFile = fileOf(2, "Old") + recordBytes("Theirs");
    EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.DAT"), theirFile);
    EXPECT_EQ(mine.formatCount, 3);
    EXPECT_EQ(mine.changeMark, ChangeMark::Unchanged);
}
}  // namespace
