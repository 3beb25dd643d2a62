/*
 * Runs the custom printer editor with queued keys and checks the lines it showed and the bytes it
 * left in SUMWELL3.PRC. The file is a run of 70-byte records, the printer name first and then
 * functions with their codes. The editor gives them at most 11 slots, adds a spare after the last
 * record while there is room, and moves round the slots in a ring. Enter saves a changed line and
 * Esc leaves. Since the face records the screens, tests can look back at earlier slots as well as
 * at the last one.
 */
#include "printer/custom_printer_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/custom_codes.h"
#include "shell/ui/screen_primitives.h"
#include "support/test_app.h"

namespace {

// Rows 19 (the editing line) and 21 (the slot number and prompts) of every
// screen shown before a key was read.
std::vector<std::string> editLines(const RecordingFace& face) {
    // Thirty columns are read, so expected texts are padded to 30, such as 12 + 18 for "Printer
    // name".
    return face.texts(19, 6, 30);
}
std::vector<std::string> statusLines(const RecordingFace& face) {
    return face.texts(21, 25, 45);
}

// Searches the whole history: a hit means the text was shown at some time, not that it is still
// there. Checks on the final screen use back() instead.
bool anyHolds(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string records(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += asPrinterCodeRecord(line);
    return bytes;
}

// Returns one line more than the number passed, because the name comes first: 9 gives ten records,
// with F3 at index 3.
std::vector<std::string> printerWithFunctions(int functions) {
    std::vector<std::string> lines{"Laser"};
    for (int k = 1; k <= functions; ++k) lines.push_back("F" + std::to_string(k) + ",27");
    return lines;
}

// Inheriting from the test app lets test bodies use its face, files and folder directly. Keys must
// be queued before run() and end with Esc, or the editor waits for a key that is not there.
class EditCustomPrinter : public ::testing::Test, protected BasicTestApp<RecordingFace> {
  protected:
    std::filesystem::path file() const { return dir / "SUMWELL3.PRC"; }
    std::string stored() const { return readFileBytes(file()); }
    void run() { editCustomPrinter(app); }
    bool showedStatus(const std::string& text) const { return anyHolds(statusLines(face), text); }
};

TEST_F(EditCustomPrinter, MissingFileShowsTheNameSlotAlone) {
    face.press({keys::F1, keys::Esc});
    run();
    EXPECT_EQ(editLines(face).front(), "Printer name" + std::string(18, ' '));
    EXPECT_TRUE(showedStatus(" 1  of  1 "));
    EXPECT_FALSE(showedStatus("All codes will be deleted"));
    // Opening the editor creates the file, still empty. F1 finds nothing to erase and so does not
    // ask.
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(stored(), "");
    EXPECT_TRUE(textWithColours(console.screen(), 21, 25, std::string(45, ' '), 0, 7));
    EXPECT_TRUE(textWithColours(console.screen(), 6, 26, " Edit/Create Custom Printer ", 1, 3));
    EXPECT_TRUE(textWithColours(console.screen(), 7, 27, "\x18\x19    - scroll thru codes", 0, 3));
    EXPECT_TRUE(textWithColours(console.screen(), 10, 27, "Esc   - exit", 0, 3));
    EXPECT_EQ(console.screen().at(6, 24).ch, cp437::TopLeft);
}

TEST_F(EditCustomPrinter, NameIsStoredCutToFifteen) {
    face.press(keys::CtrlBackspace);
    face.type("ABCDEFGHIJKLMNOPQRST");
    face.press({keys::Enter, keys::Esc});
    run();
    // Twenty letters were typed and only the first fifteen, A to O, are kept.
    EXPECT_EQ(stored(), records({"ABCDEFGHIJKLMNO"}));
}

TEST_F(EditCustomPrinter, SpareSlotAppendsANewFunction) {
    writeFileBytes(file(), records({"Laser"}));
    face.press({keys::Down, keys::CtrlBackspace});
    face.type("Reset,27,64");
    face.press({keys::Enter, keys::Esc});
    run();
    EXPECT_TRUE(anyHolds(editLines(face), "Add new function and codes"));
    EXPECT_TRUE(showedStatus(" 2  of  2 "));
    EXPECT_EQ(stored(), records({"Laser", "Reset,27,64"}));
}

TEST_F(EditCustomPrinter, SavingWritesTheSpareOnlyWhenItIsTheSlotSaved) {
    struct Case {
        std::vector<Key> moves;
        std::size_t length;
    };
    // The file has ten records, so the spare is slot 11. Three times Down reaches F3, and saving
    // it leaves 10 x 70 = 700 bytes. Up wraps from slot 1 to the spare, which is then written as
    // an eleventh record: 770.
    for (const Case& c :
         {Case{{keys::Down, keys::Down, keys::Down}, 700u}, Case{{keys::Up}, 770u}}) {
        TestApp t;
        writeFileBytes(t.dir / "SUMWELL3.PRC", records(printerWithFunctions(9)));
        for (const Key& key : c.moves) t.face.press(key);
        t.face.type(",9");
        t.face.press({keys::Enter, keys::Esc});
        editCustomPrinter(t.app);
        EXPECT_EQ(readFileBytes(t.dir / "SUMWELL3.PRC").size(), c.length);
    }
}

TEST_F(EditCustomPrinter, EditedFunctionIsRewrittenInItsPlace) {
    writeFileBytes(file(), records(printerWithFunctions(9)));
    face.press({keys::Down, keys::Down, keys::Down});
    face.type(",9");
    face.press({keys::Enter, keys::Esc});
    run();
    std::vector<std::string> expected = printerWithFunctions(9);
    // Typing starts at the end of the line, so F3,27 becomes F3,27,9.
    expected[3] += ",9";
    EXPECT_EQ(stored(), records(expected));
}

TEST_F(EditCustomPrinter, ElevenRecordsHaveNoSpareAndLaterOnesAreLeftAlone) {
    // Twelve functions make 13 records, of which 11 get slots. Up wraps to slot 11 and Down back
    // to the name, and the save must leave records 12 and 13 as they were.
    std::vector<std::string> lines = printerWithFunctions(12);
    writeFileBytes(file(), records(lines));
    face.press({keys::Up, keys::Down, keys::End});
    face.type("X");
    face.press({keys::Enter, keys::Esc});
    run();
    EXPECT_TRUE(showedStatus(" 11  of  11 "));
    EXPECT_FALSE(anyHolds(editLines(face), "Add new function"));
    lines[0] = "LaserX";
    EXPECT_EQ(stored(), records(lines));
}

TEST_F(EditCustomPrinter, PartialRecordAtTheEndIsIgnored) {
    // Two full records and the spare make three slots; the ten characters at the end do not count
    // as a record.
    writeFileBytes(file(), records({"Laser", "Reset,27,64"}) + "Bold,27,69");
    face.press({keys::Down, keys::Esc});
    run();
    EXPECT_TRUE(showedStatus(" 1  of  3 "));
    EXPECT_TRUE(showedStatus(" 2  of  3 "));
}

TEST_F(EditCustomPrinter, EnterOnUnchangedOrClearedLineStaysOnTheSlot) {
    // A save would reload the file and go back to slot 1.
    for (const std::vector<Key>& keysBeforeEnter :
         {std::vector<Key>{}, std::vector<Key>{keys::CtrlBackspace}}) {
        // A face for each round keeps back() and the key script to that round, while the files
        // stay those of the fixture.
        RecordingFace recorder;
        Console screen{recorder};
        App editorApp{screen, printer, files, clock, random};
        writeFileBytes(file(), records({"Laser", "Reset,27,64"}));
        recorder.press(keys::Down);
        for (const Key& key : keysBeforeEnter) recorder.press(key);
        recorder.press({keys::Enter, keys::Esc});
        editCustomPrinter(editorApp);
        EXPECT_NE(statusLines(recorder).back().find(" 2  of  3 "), std::string::npos);
        // The cleared line has its stored text back, 11 characters and 19 blanks.
        EXPECT_EQ(editLines(recorder).back(), "Reset,27,64" + std::string(19, ' '));
        EXPECT_EQ(stored(), records({"Laser", "Reset,27,64"}));
    }
}

TEST_F(EditCustomPrinter, EraseAllAsksAndNKeepsTheCodesAndTheSlot) {
    writeFileBytes(file(), records({"Laser", "Reset,27,64"}));
    face.press({keys::Down, keys::F1});
    face.type("n");
    face.press(keys::Esc);
    run();
    EXPECT_TRUE(showedStatus("All codes will be deleted Y/N "));
    // Both n and Esc were read, so the editor went on after the question until Esc.
    EXPECT_EQ(face.keysLeft(), 0u);
    EXPECT_NE(statusLines(face).back().find(" 2  of  3 "), std::string::npos);
    EXPECT_EQ(stored(), records({"Laser", "Reset,27,64"}));
}

TEST_F(EditCustomPrinter, EraseAllWithYDeletesTheFileAndStartsAfresh) {
    writeFileBytes(file(), records({"Laser", "Reset,27,64"}));
    face.press({keys::Down, keys::F1});
    face.type("y");
    face.press(keys::Esc);
    run();
    EXPECT_EQ(stored(), "");
    // Slot 2 was current before the erase; the editor is now back at a lone name slot.
    EXPECT_EQ(editLines(face).back(), "Printer name" + std::string(18, ' '));
    EXPECT_TRUE(showedStatus(" 1  of  1 "));
}

}  // namespace
