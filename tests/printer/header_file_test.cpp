/*
 * Tests the table of page headers in memory and the file that keeps them. The table tests load
 * records, step between slots and check which slot is current, how many records a save would write
 * and how typed lines are normalised. The file tests write raw bytes, read them into a
 * StoredRecords and pass that back to writeHeaderFile as the version the edit began from. That
 * base is what lets a save tell this copy's changes from another's, so it has to be read before
 * the other copy saves. Failures are injected by operation number and answered with scripted keys.
 */
#include "printer/header_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/base/error_numbers.h"
#include "support/test_app.h"

namespace {

// Pads with blanks or cuts, so the result is exactly one record long whatever the input.
std::string record(const std::string& text) {
    std::string padded = text;
    padded.resize(headerfile::RecordLength, ' ');
    return padded;
}

std::vector<std::string> headers(int count) {
    std::vector<std::string> result;
    for (int n = 1; n <= count; ++n) result.push_back(record("Header " + std::to_string(n)));
    return result;
}

// Records lie end to end with no separator. Each one passes through record() again, so callers may
// give short texts.
std::string bytesOf(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += record(r);
    return bytes;
}

// The single leading blank belongs to the text: isBlankHeader refuses the same words with no
// leading blank or with two.
const std::string blankRecord = record(" Blank header");

// With one slot a step wraps onto itself. Saving there counts one record, because a save on the
// spare turns it into a stored one.
TEST(HeaderTable, EmptyFileGivesOneBlankSlotThatIsTheSpare) {
    HeaderTable table;
    table.load({});
    EXPECT_EQ(table.slotCount(), 1);
    EXPECT_TRUE(table.onSpare());
    EXPECT_EQ(table.current(), blankRecord);
    EXPECT_TRUE(table.nothingToErase());
    table.step(1);
    EXPECT_EQ(table.currentSlot(), 1);
    EXPECT_EQ(table.recordsToSave(), 1);
}

// Below twenty records one spare slot follows them, and it counts for a save only when it is the
// current slot. With 19 stored, saving on slot 5 writes 19 records, while saving on slot 20, the
// spare, writes 20. With 25 stored the table still has 20 slots and no spare.
TEST(HeaderTable, SpareSlotExistsBelowTwentyAndIsWrittenOnlyWhenSaved) {
    struct Case {
        int stored;
        int slots;
        int slotSaved;
        int written;
    };
    const Case cases[] = {{19, 20, 5, 19},  {19, 20, 20, 20}, {20, 20, 5, 20},
                          {20, 20, 20, 20}, {25, 20, 20, 20}, {1, 2, 1, 1}};
    for (const Case& c : cases) {
        HeaderTable table;
        table.load(headers(c.stored));
        EXPECT_EQ(table.slotCount(), c.slots) << c.stored << " stored";
        // Loading leaves slot 1 current, so reaching slot 5 takes four steps.
        for (int n = 1; n < c.slotSaved; ++n) table.step(1);
        EXPECT_EQ(table.recordsToSave(), c.written)
            << c.stored << " stored, saving " << c.slotSaved;
    }
}

TEST(HeaderTable, ScrollingWrapsAndTheSpareShowsBlankHeaderOnArrival) {
    HeaderTable table;
    table.load(headers(19));
    table.step(-1);
    EXPECT_EQ(table.currentSlot(), 20);
    EXPECT_EQ(table.current(), blankRecord);
    // Text set on the spare is lost once the table steps away, so the return to slot 20 below
    // finds the blank header again.
    table.setCurrent("typed but not saved");
    table.step(1);
    EXPECT_EQ(table.currentSlot(), 1);
    table.step(-1);
    EXPECT_EQ(table.current(), blankRecord);

    // Twenty records leave no room for a spare, so the last slot must show its own record on
    // arrival and not the blank header.
    HeaderTable full;
    full.load(headers(20));
    full.step(-1);
    EXPECT_EQ(full.currentSlot(), 20);
    EXPECT_EQ(full.current(), record("Header 20"));
    full.step(1);
    EXPECT_EQ(full.current(), record("Header 1"));
}

TEST(HeaderTable, StoredLineIsPaddedAndABlankOneBecomesBlankHeader) {
    struct Case {
        std::string handedBack;
        std::string stored;
    };
    // A line of nothing but blanks, or an empty one, turns into the blank header; a line of 72
    // characters loses its last two.
    const Case cases[] = {{"Mrs. Brown", record("Mrs. Brown")},
                          {std::string(70, ' '), blankRecord},
                          {"", blankRecord},
                          {std::string(70, 'x') + "yz", std::string(70, 'x')}};
    for (const Case& c : cases) {
        HeaderTable table;
        table.load(headers(2));
        table.storeLine(c.handedBack);
        EXPECT_EQ(table.current(), c.stored) << '"' << c.handedBack << '"';
    }
}

// On slot 1 there is nothing to exchange, so the call returns false and slot 1 keeps its record.
// From slot 3 the two records trade places, so neither is lost.
TEST(HeaderTable, MakeActiveExchangesWithSlotOneExceptOnSlotOne) {
    HeaderTable table;
    table.load(headers(3));
    EXPECT_FALSE(table.makeActive());
    EXPECT_EQ(table.slot(1), record("Header 1"));
    table.step(1);
    table.step(1);
    EXPECT_TRUE(table.makeActive());
    EXPECT_EQ(table.slot(1), record("Header 3"));
    EXPECT_EQ(table.slot(3), record("Header 1"));
}

TEST(HeaderTable, NothingToEraseOnlyForTheLoneBlankSlot) {
    struct Case {
        std::vector<std::string> records;
        bool nothing;
    };
    const Case cases[] = {{{}, true},
                          {{"   Blank header"}, false},  // a stored record plus the spare
                          {headers(1), false}};
    for (const Case& c : cases) {
        HeaderTable table;
        table.load(c.records);
        EXPECT_EQ(table.nothingToErase(), c.nothing) << c.records.size() << " records";
    }
    HeaderTable table;
    table.load({});
    // Here blanks on both sides are ignored, which is looser than isBlankHeader; one more letter
    // already makes the slot worth erasing.
    table.setCurrent("  Blank header  ");
    EXPECT_TRUE(table.nothingToErase());
    table.setCurrent(" Blank headers");
    EXPECT_FALSE(table.nothingToErase());
}

TEST(IsBlankHeader, OnlyTrailingBlanksMayFollow) {
    EXPECT_TRUE(isBlankHeader(blankRecord));
    EXPECT_TRUE(isBlankHeader(" Blank header"));
    EXPECT_FALSE(isBlankHeader("Blank header"));
    EXPECT_FALSE(isBlankHeader("  Blank header"));
    EXPECT_FALSE(isBlankHeader(""));
}

class HeaderFile : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return t.dir / "SUMWELL3.HDR"; }
    std::string stored() const { return readFileBytes(file()); }
    bool tempLeft() const { return temporaryFilesLeft(t.dir.path()); }
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    StoredRecords read() {
        StoredRecords stored;
        EXPECT_TRUE(readHeaderFile(t.app, stored));
        return stored;
    }
    TestApp t;
    // Declared after t because it is built from t.app; members are destroyed in reverse order, so
    // the scope ends while the app still exists.
    ErrorGroupScope group{t.app, ErrorGroup::Utility};
};

TEST_F(HeaderFile, MissingFileIsCreatedEmpty) {
    StoredRecords stored;
    // Filled beforehand to show that reading replaces the old contents and does not add to them.
    stored.records = {"left over"};
    ASSERT_TRUE(readHeaderFile(t.app, stored));
    EXPECT_TRUE(stored.records.empty());
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(HeaderFile, ReadsWholeRecordsAndNoMoreThanTwenty) {
    struct Case {
        std::string bytes;
        std::size_t read;
    };
    // Eight bytes after the second record make no whole record and are not returned. Of 25 records
    // the first 20 are read.
    const Case cases[] = {{bytesOf(headers(2)) + "fragment", 2}, {bytesOf(headers(25)), 20}};
    for (const Case& c : cases) {
        writeFileBytes(file(), c.bytes);
        StoredRecords stored;
        ASSERT_TRUE(readHeaderFile(t.app, stored));
        ASSERT_EQ(stored.records.size(), c.read);
        EXPECT_EQ(stored.records.back(), record("Header " + std::to_string(c.read)));
    }
}

TEST_F(HeaderFile, WriteKeepsEveryByteBeyondTheRecordsWritten) {
    // Two whole records and ten loose bytes beyond the twentieth record: the editor cannot reach
    // them, so a save has to carry them over unchanged.
    const std::string tail = bytesOf({"Header 21", "Header 22"}) + "half a rec";
    writeFileBytes(file(), bytesOf(headers(20)) + tail);
    std::vector<std::string> slots = headers(20);
    slots[0] = record("Mrs. Brown");
    ASSERT_EQ(writeHeaderFile(t.app, read(), slots, 20), Replaced::Done);
    slots[0] = "Mrs. Brown";
    EXPECT_EQ(stored(), bytesOf(slots) + tail);
    EXPECT_FALSE(tempLeft());
}

// The fragment begins where the third record belongs. Writing three records covers it, whereas
// writing two would keep it behind them.
TEST_F(HeaderFile, WriteReachingAnIncompleteRecordReplacesIt) {
    writeFileBytes(file(), bytesOf(headers(2)) + "fragment");
    std::vector<std::string> slots = headers(3);
    ASSERT_EQ(writeHeaderFile(t.app, read(), slots, 3), Replaced::Done);
    EXPECT_EQ(stored(), bytesOf(headers(3)));
}

TEST_F(HeaderFile, FailedWriteRetriedWritesTheFileOnceAndAbandonedLeavesItAlone) {
    const std::string before = bytesOf(headers(2)) + "fragment";
    std::vector<std::string> slots = headers(2);
    slots[1] = record("changed");
    // The fifth operation reads the old file's tail, when the records have
    // already gone to the temporary file: a retry must not write them twice.
    struct Case {
        Key answer;
        bool written;
    };
    for (const Case& c : {Case{keys::Enter, true}, Case{keys::Esc, false}}) {
        writeFileBytes(file(), before);
        // Read before the failure is set up, so that the write is what runs into it.
        StoredRecords base = read();
        t.files.failOperation(5, err::DiskMediaError);
        t.face.press(c.answer);
        EXPECT_EQ(writeHeaderFile(t.app, base, slots, 2) == Replaced::Done, c.written);
        // No key left over means the error asked for an answer exactly once.
        EXPECT_EQ(t.face.keysLeft(), 0u);
        EXPECT_EQ(stored(), c.written ? bytesOf(slots) + "fragment" : before);
        EXPECT_FALSE(tempLeft());
    }
}

// Two copies of the program edit the same file, each from the version it
// read: a record changed by one copy only is merged; the same record changed
// (or added) by both keeps the other's and writes nothing of this one's.
TEST_F(HeaderFile, SavesOfTwoCopiesAreMergedRecordByRecord) {
    const std::string h1 = record("Header 1"), h2 = record("Header 2");
    const std::string mine = record("mine"), other = record("other");
    using Records = std::vector<std::string>;
    struct Case {
        const char* name;
        Records theirs, ours, result;
        Replaced outcome;
    };
    // Both sides start from h1 and h2. In the third case the other copy appends a record while
    // ours changes the first, so the result has three records although ours passed only two.
    const Case cases[] = {
        {"different records", {other, h2}, {h1, mine}, {other, mine}, Replaced::Done},
        {"the same record", {h1, other}, {h1, mine}, {h1, other}, Replaced::ChangedMeanwhile},
        {"one changed, one added", {h1, h2, other}, {mine, h2}, {mine, h2, other}, Replaced::Done},
        {"both added",
         {h1, h2, other},
         {h1, h2, mine},
         {h1, h2, other},
         Replaced::ChangedMeanwhile},
    };
    for (const Case& c : cases) {
        writeFileBytes(file(), bytesOf({h1, h2}));
        // Both reads come before either write, so our base is already out of date when our save
        // begins.
        StoredRecords ourRead = read(), theirRead = read();
        ASSERT_EQ(writeHeaderFile(t.app, theirRead, c.theirs, static_cast<int>(c.theirs.size())),
                  Replaced::Done);
        EXPECT_EQ(writeHeaderFile(t.app, ourRead, c.ours, static_cast<int>(c.ours.size())),
                  c.outcome)
            << c.name;
        EXPECT_EQ(read().records, c.result) << c.name;
        EXPECT_FALSE(tempLeft()) << c.name;
    }
}

// A face whose next key read first lets another copy of the program save.
class OtherCopySavesOnKey : public TestConsoleFace {
  public:
    Key readKey() override {
        // The exchange empties otherSave before the call, so the other copy saves on the first key
        // only and later keys are read as usual.
        if (otherSave) std::exchange(otherSave, nullptr)();
        return TestConsoleFace::readKey();
    }
    std::function<void()> otherSave;
};

// Another copy's save of the first record, replacing the file as a save does.
void otherCopySetsFirstRecord(const std::filesystem::path& file, const std::string& text) {
    std::string bytes = readFileBytes(file);
    // Swaps in a full record, so the records after it keep their offsets.
    bytes.replace(0, headerfile::RecordLength, record(text));
    writeFileBytes(file.string() + ".other", bytes);
    std::filesystem::rename(file.string() + ".other", file);
}

// The other copy saves before ours, and again while our merged save waits
// at a failed step (any step): the second merge starts from the file as the
// first merge found it, so this copy's record still goes in.
TEST(HeaderFileShared, OurRecordSurvivesASecondSaveOfTheOtherCopy) {
    const std::string h1 = record("Header 1"), h2 = record("Header 2"), mine = record("mine");
    // Each turn fails a different operation. If a save finishes before reaching that number, no
    // key is read, the second save does not happen and the file keeps "other".
    for (int nth = 1; nth <= 16; ++nth) {
        SCOPED_TRACE("operation " + std::to_string(nth) + " fails once");
        BasicTestApp<OtherCopySavesOnKey> t;
        ErrorGroupScope group{t.app, ErrorGroup::Utility};
        const std::filesystem::path file = t.dir / "SUMWELL3.HDR";
        writeFileBytes(file, bytesOf({h1, h2}));
        StoredRecords ours;
        ASSERT_TRUE(readHeaderFile(t.app, ours));
        // Comes after our read, so our base still has h1 in the first record and the save must
        // merge.
        otherCopySetsFirstRecord(file, "other");
        bool savedAgain = false;
        t.face.otherSave = [&] {
            otherCopySetsFirstRecord(file, "other again");
            savedAgain = true;
        };
        t.files.failOperation(nth, err::DiskMediaError);
        t.face.press(keys::Enter);
        // Our first record equals the base, so only the second counts as our change; the first
        // must come from the other copy.
        EXPECT_EQ(writeHeaderFile(t.app, ours, {h1, mine}, 2), Replaced::Done);
        EXPECT_EQ(readFileBytes(file),
                  bytesOf({record(savedAgain ? "other again" : "other"), mine}));
    }
}

TEST_F(HeaderFile, DeletingAFileThatIsGoneSucceeds) {
    writeFileBytes(file(), bytesOf(headers(1)));
    EXPECT_TRUE(deleteHeaderFile(t.app));
    EXPECT_FALSE(std::filesystem::exists(file()));
    // The file is already gone here; the wanted state is reached, so this counts as success and
    // raises no error.
    EXPECT_TRUE(deleteHeaderFile(t.app));
}

}  // namespace
