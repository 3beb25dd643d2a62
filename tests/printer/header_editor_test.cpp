/*
 * Scripts the header editor from opening to Esc and checks its screens, SUMWELL3.HDR and the
 * sample it prints. The file holds 70-character records, the first being the active header. Up to
 * 20 get a slot, and while there are fewer a blank spare follows the last. Moving only browses,
 * Enter stores a changed line, F5 exchanges the current slot with slot 1, and F3 prints the line
 * through the routine that sampleHeadingPrinter supplies. Screens are recorded before each key, so
 * an index into them is the number of keys already read.
 */
#include "printer/header_editor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "printing/page_header.h"
#include "shell/base/error_numbers.h"
#include "shell/ui/screen_primitives.h"
#include "support/test_app.h"

namespace {

// The slot number row 22 showed before each key, in order.
std::vector<std::string> slotNumbers(const RecordingFace& face) {
    // Twelve columns fit the widest text, " 20  of  20 ". Shorter ones are expected with trailing
    // blanks, which proves that no digits of a longer one remain.
    return face.texts(22, 35, 12);
}

// Pads with blanks or cuts, so the result is exactly 70 characters, the size of a record and of
// the editing line.
std::string record(const std::string& text) {
    std::string padded = text;
    padded.resize(70, ' ');
    return padded;
}

std::string records(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += record(line);
    return bytes;
}

std::vector<std::string> headers(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) lines.push_back("Header " + std::to_string(n));
    return lines;
}

// The leading blank belongs to the text, both on an unused slot and in the record stored for a
// cleared line.
const std::string BlankHeader = " Blank header";
const std::string six(6, ' ');
// Ten characters, as wide as the mark "@DATE----|", so putting the date in its place keeps the
// heading at 70 columns.
const std::string date = "03-05-2026";

class EditHeaders : public ::testing::Test, protected BasicTestApp<RecordingFace> {
  protected:
    std::filesystem::path file() const { return dir / "SUMWELL3.HDR"; }
    std::string stored() const { return readFileBytes(file()); }
    void store(const std::vector<std::string>& lines) { writeFileBytes(file(), records(lines)); }
    // The sample printer is made from the same app, so F3 prints to that app's printer.
    void run() { editHeaders(app, sampleHeadingPrinter(app)); }
    // The editing line as the editor showed it before the n-th key.
    std::string editLine(std::size_t n) const { return face.shown.at(n).text(18, 6, 70); }
    std::string lastSlotNumber() const { return slotNumbers(face).back(); }
};

TEST_F(EditHeaders, DrawsTheBoxAndARulerWhoseBarsMarkTheScale) {
    face.press(keys::Esc);
    run();
    const ScreenBuffer& screen = console.screen();
    EXPECT_TRUE(textWithColours(screen, 4, 30, " Edit/Create Header ", 1, 3));
    EXPECT_TRUE(textWithColours(screen, 5, 25, "\x18\x19    - scroll thru headers", 0, 3));
    EXPECT_TRUE(textWithColours(screen, 10, 25, "F5    - make header active", 0, 3));
    EXPECT_TRUE(textWithColours(screen, 12, 25, "Esc   - exit ", 0, 3));
    EXPECT_EQ(screen.at(4, 22).ch, cp437::TopLeft);
    EXPECT_EQ(screen.at(13, 57).ch, cp437::BottomRight);

    const std::string Ruler = screen.text(19, 6, 70);
    const std::string Scale = screen.text(20, 6, 70);
    // Both texts were read from this same screen, so these two checks can fail only on colour; the
    // loop below checks the text.
    EXPECT_TRUE(textWithColours(screen, 19, 6, Ruler, 4, 7));
    EXPECT_TRUE(textWithColours(screen, 20, 6, Scale, 4, 7));
    int bars = 0;
    for (std::size_t c = 0; c < Ruler.size(); ++c) {
        if (Ruler[c] != '|') continue;
        ++bars;
        // A label must end under its bar. For a bar at c = 9, first goes back to 8 when a digit
        // stands there, and the two characters must read 10.
        std::size_t first = c;
        while (first > 0 && std::isdigit(static_cast<unsigned char>(Scale[first - 1]))) --first;
        EXPECT_EQ(Scale.substr(first, c - first + 1), std::to_string(c + 1)) << "bar at " << c + 1;
    }
    // Without this count a ruler with no bars at all would pass the loop.
    EXPECT_EQ(bars, 15);
    EXPECT_TRUE(textWithColours(screen, 22, 25, std::string(45, ' '), 0, 7));
}

TEST_F(EditHeaders, MissingFileShowsOneBlankSlotAndEraseAllDoesNothing) {
    face.press({keys::F4, keys::Down, keys::Esc});
    run();
    EXPECT_EQ(editLine(0), record(BlankHeader));
    EXPECT_TRUE(textWithColours(face.shown.at(0), 17, 34, "ACTIVE HEADER", 0, 7));
    // One entry for each of the three keys: F4 asks nothing because there is nothing to erase, and
    // Down wraps onto the only slot.
    EXPECT_EQ(slotNumbers(face), std::vector<std::string>(3, " 1  of  1   "));
    EXPECT_FALSE(face.showed(22, 25, "All headers"));
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(stored(), "");
}

TEST_F(EditHeaders, NineteenHeadersHaveASpareThatIsWrittenOnlyWhenSaved) {
    struct Case {
        std::vector<Key> keys;
        std::vector<std::string> expected;
    };
    std::vector<std::string> fifthChanged = headers(19);
    // Four times Down reaches slot 5, and X typed at Home overwrites the H.
    fifthChanged[4] = "Xeader 5";
    std::vector<std::string> added = headers(19);
    added.push_back("Mrs. Brown");
    const Case cases[] = {
        {{keys::Down, keys::Down, keys::Down, keys::Down, keys::Home, "X"}, fifthChanged},
        {{keys::Up, keys::CtrlBackspace, "M", "r", "s", ".", " ", "B", "r", "o", "w", "n"}, added}};
    for (const Case& c : cases) {
        TestApp t;
        writeFileBytes(t.dir / "SUMWELL3.HDR", records(headers(19)));
        for (const Key& key : c.keys) t.face.press(key);
        t.face.press({keys::Enter, keys::Esc});
        editHeaders(t.app, sampleHeadingPrinter(t.app));
        EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.HDR"), records(c.expected));
    }
    store(headers(19));
    face.press({keys::Up, keys::Esc});
    run();
    // Index 1 is the screen after Up, which wraps to the spare. That slot is not the active one,
    // so the 13 columns of ACTIVE HEADER are blank there.
    EXPECT_EQ(slotNumbers(face)[1], " 20  of  20 ");
    EXPECT_EQ(editLine(1), record(BlankHeader));
    EXPECT_TRUE(textWithColours(face.shown.at(1), 17, 34, std::string(13, ' '), 0, 7));
}

TEST_F(EditHeaders, TwentyHeadersHaveNoSpareAndTheListWraps) {
    store(headers(20));
    // PgUp moves as Up does here: from slot 1 it wraps to slot 20.
    face.press({keys::Up, keys::Down, keys::PgUp, keys::Esc});
    run();
    EXPECT_EQ(slotNumbers(face), (std::vector<std::string>{" 1  of  20  ", " 20  of  20 ",
                                                           " 1  of  20  ", " 20  of  20 "}));
    EXPECT_EQ(editLine(1), record("Header 20"));
}

TEST_F(EditHeaders, MoreThanTwentyRecordsShowTwentyAndKeepTheRest) {
    store(headers(22));
    face.press({keys::Home, "X", keys::Enter, keys::Esc});
    run();
    EXPECT_EQ(slotNumbers(face).front(), " 1  of  20  ");
    // Records 21 and 22 have no slot, yet they must still be in the file after slot 1 is saved.
    std::vector<std::string> expected = headers(22);
    expected[0] = "Xeader 1";
    EXPECT_EQ(stored(), records(expected));
}

TEST_F(EditHeaders, MakeActiveExchangesWithTheActiveHeader) {
    struct Case {
        std::vector<Key> moves;
        std::vector<std::string> expected;
    };
    // The two slots change places and nothing shifts, so Header 2 stays where it is. With the
    // spare, slot 4 receives Header 1 and the file grows from three records to four. On slot 1
    // itself F5 leaves the order alone.
    const Case cases[] = {
        {{keys::Up}, {BlankHeader, "Header 2", "Header 3", "Header 1"}},  // the spare
        {{keys::Down, keys::Down}, {"Header 3", "Header 2", "Header 1"}},
        {{}, {"Header 1", "Header 2", "Header 3"}}};
    for (const Case& c : cases) {
        TestApp t;
        writeFileBytes(t.dir / "SUMWELL3.HDR", records(headers(3)));
        for (const Key& key : c.moves) t.face.press(key);
        t.face.press({keys::F5, keys::Esc});
        editHeaders(t.app, sampleHeadingPrinter(t.app));
        EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.HDR"), records(c.expected));
    }
}

TEST_F(EditHeaders, ClearedLineIsStoredAsBlankHeader) {
    store(headers(2));
    face.press({keys::Down, keys::CtrlBackspace, keys::Enter, keys::Esc});
    run();
    EXPECT_EQ(stored(), records({"Header 1", BlankHeader}));
}

TEST_F(EditHeaders, ChangeLeftByMovingIsDiscardedAndUnchangedEnterWritesNothing) {
    store(headers(3));
    face.press({keys::Down, keys::Home, "X", keys::Up, keys::Down, keys::Enter, keys::Esc});
    run();
    // Screen 5 is the one before Enter: back on slot 2, the X is gone because it was not saved
    // before moving away.
    EXPECT_EQ(editLine(5), record("Header 2"));
    EXPECT_FALSE(face.showed(22, 33, "saving headers"));
    // Enter on an unchanged line writes nothing but still returns to slot 1.
    EXPECT_EQ(lastSlotNumber(), " 1  of  4   ");
    EXPECT_EQ(stored(), records(headers(3)));
}

TEST_F(EditHeaders, IncompleteLastRecordIsIgnoredUntilTheSpareOverwritesIt) {
    writeFileBytes(file(), records(headers(2)) + "fragment");
    // The spare starts at byte 140, where the fragment begins, and its 70 characters cover all 8
    // of the fragment's.
    face.press({keys::Up, keys::CtrlBackspace, "N", "e", "w", keys::Enter, keys::Esc});
    run();
    EXPECT_EQ(slotNumbers(face).front(), " 1  of  3   ");
    EXPECT_EQ(stored(), records({"Header 1", "Header 2", "New"}));
}

TEST_F(EditHeaders, EraseAllAsksAndDeletesOnlyOnY) {
    struct Case {
        Key answer;
        std::string storedAfter;
        std::string slotAfter;
    };
    // Both answers lead back to slot 1 although Down had moved to slot 2. With n the two headers
    // and the spare remain, with y a single blank slot.
    const Case cases[] = {{"n", records(headers(2)), " 1  of  3   "}, {"y", "", " 1  of  1   "}};
    for (const Case& c : cases) {
        // A new face for each answer, because the screens counted below must come from this run
        // alone.
        RecordingFace recorder;
        Console screen{recorder};
        App editorApp{screen, printer, files, clock, random};
        store(headers(2));
        recorder.press({keys::Down, keys::F4, "x", c.answer, keys::Esc});
        editHeaders(editorApp, sampleHeadingPrinter(editorApp));
        // Down, F4, then the question before "x" and again before the answer.
        ASSERT_EQ(recorder.shown.size(), 5u);
        for (std::size_t n : {2u, 3u}) {
            EXPECT_EQ(recorder.shown[n].text(22, 25, 32), "All headers will be deleted Y/N ");
            EXPECT_TRUE(recorder.shown[n].cursorVisible);
        }
        EXPECT_EQ(slotNumbers(recorder).back(), c.slotAfter);
        // Even after y there is a file, now with nothing in it.
        EXPECT_TRUE(std::filesystem::exists(file()));
        EXPECT_EQ(stored(), c.storedAfter);
    }
}

TEST_F(EditHeaders, SamplePrintPutsTheDateAtEitherEndAndEditingGoesOn) {
    struct Case {
        std::vector<Key> keys;
        std::string heading;
        std::string storedAfter;
    };
    // Both lines fill the record: 10 + 8 + 52 and 60 + 10 make 70.
    const std::string left = "@DATE----|Class 4B" + std::string(52, ' ');
    const std::string right = std::string(60, ' ') + "@DATE----|";
    const Case cases[] = {{{keys::F1, "C", "l", "a", "s", "s", " ", "4", "B"},
                           date + "Class 4B" + std::string(52, ' '),
                           left},
                          {{keys::F2}, std::string(60, ' ') + date, right},
                          {{keys::F1}, date + std::string(60, ' '), "@DATE----|"},
                          {{}, "", ""}};  // " Blank header" prints as an empty heading
    for (const Case& c : cases) {
        TestApp t;
        for (const Key& key : c.keys) t.face.press(key);
        // F3 comes before Enter, so the sample shows a line not yet stored. The save that follows
        // proves that printing left the editor and its text in place.
        t.face.press({keys::F3, keys::Enter, keys::Esc});
        editHeaders(t.app, sampleHeadingPrinter(t.app));
        EXPECT_EQ(t.printer.bytes, "\r\n\r\n" + six + c.heading + "\r\n" + six + "###-1\r\n\r\n");
        // An untouched blank slot is not written, so the file stays empty instead of holding one
        // record of blanks.
        EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.HDR"),
                  c.storedAfter.empty() ? "" : record(c.storedAfter));
    }
}

TEST_F(EditHeaders, AbandonedFileErrorEndsTheEditor) {
    struct Case {
        int failingOperation;
        std::vector<Key> keys;
    };
    // One record loads in four operations (open, count, read, close); the
    // fifth is the save's open.
    const Case cases[] = {{1, {}}, {3, {}}, {5, {keys::Home, "X", keys::Enter}}};
    for (const Case& c : cases) {
        TestApp t;
        writeFileBytes(t.dir / "SUMWELL3.HDR", records({"Header 1"}));
        t.files.failOperation(c.failingOperation, err::DiskNotReady);
        for (const Key& key : c.keys) t.face.press(key);
        t.face.press(keys::Esc);
        editHeaders(t.app, sampleHeadingPrinter(t.app));
        // The one Esc at the end answers the error report. The editor must then finish without
        // asking for another key, with the abort flag clear and the error group at Menu.
        EXPECT_EQ(t.face.keysLeft(), 0u) << "operation " << c.failingOperation;
        EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
        EXPECT_EQ(t.text(25, 19, 16), " DISK NOT READY ");
        // This holds for the failed save too: it stopped at its open, before the old record was
        // touched.
        EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.HDR"), records({"Header 1"}));
        EXPECT_EQ(t.app.errorGroup, ErrorGroup::Menu);
    }
}

}  // namespace
