/*
 * Runs LineEditor on scripted keys and checks the edited text, the way the edit ended and what the
 * screen showed. The keys are queued first; the editor then works through them until one ends the
 * edit and changes the caller's string in place. The mode decides where the field stands, which
 * keys leave it and what happens to blanks. Two screens matter throughout: lastPresented() still
 * shows the editor at work, while t.screen() shows what is left after it has cleaned up.
 */
#include "shell/ui/line_editor.h"

#include "support/test_app.h"

namespace {

struct Edited {
    std::string text;
    EditEnding ending;
};

// Keys in order; a string of several ordinary characters is typed one by one.
void script(TestApp& t, const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        // An extended key must arrive as a single press, since type() would split its string into
        // separate characters.
        if (isExtended(key))
            t.face.press(key);
        else
            t.face.type(key);
    }
}

// The text is taken by value, so the result holds what the editor made of this copy. The keys must
// include one that ends the edit in the given mode; a blank Enter, for example, does not end a
// SearchString edit.
Edited edit(TestApp& t, std::string text, EditMode mode, const std::vector<Key>& keys,
            const SampleHeadingPrinter& printSample = {}) {
    script(t, keys);
    EditEnding ending = LineEditor(t.console, text, mode, printSample);
    return {text, ending};
}

const std::string Label = "Use edit keys to modify";

TEST(LineEditor, DrawsLabelHelpBracketsAndFieldWithABlockCursor) {
    TestApp t;
    edit(t, "Format name ?", EditMode::FormatName, {keys::Esc});
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_TRUE(textWithColours(s, 22, 14, Label, 0, 7));
    EXPECT_TRUE(textWithColours(s, 25, 1, " EDIT KEYS: ", 7, 4));
    EXPECT_TRUE(textWithColours(
        s, 25, 13, " Lt-Rt Arrow | Del | BckSpace | Ctrl-BckSpace | Home | End | Enter  ", 7, 1));
    EXPECT_TRUE(textWithColours(s, 20, 14, "<", 7, 1));
    EXPECT_TRUE(textWithColours(s, 20, 35, ">", 7, 1));
    EXPECT_TRUE(textWithColours(s, 20, 15, "Format name ?       ", 0, 3));
    EXPECT_EQ(s.cursorRow, 20);
    // The cursor starts right behind the given text: the field begins in column 15 and the text
    // has 13 characters, so 15 + 13 = 28. The closing bracket in column 35 follows the 20 columns
    // of the field.
    EXPECT_EQ(s.cursorColumn, 28);
    EXPECT_TRUE(s.cursorVisible);
    EXPECT_EQ(s.cursorShape, CursorShape::Block);
}

TEST(LineEditor, BackspaceBlanksWithoutShorteningAndEnterTrims) {
    TestApp t;
    t.console.setColor(0, 7);
    t.console.locate(18, 14);
    // Puts something on row 18 for the editor to clear; on an empty row the check for blanks below
    // would prove little.
    t.console.printText("above the field");
    Edited e = edit(t, "Format name ?", EditMode::FormatName, {keys::Backspace, keys::Enter});
    EXPECT_EQ(e.text, "Format name");
    EXPECT_EQ(e.ending, EditEnding::Entered);
    EXPECT_TRUE(textWithColours(t.face.lastPresented(), 20, 15, "Format name         ", 0, 3));
    // Backspace stepped back from column 28 to 27 and blanked the question mark there. The blank
    // it left is cut off by Enter, not by Backspace.
    EXPECT_EQ(t.face.lastPresented().cursorColumn, 27);
    // Field, brackets, the row two above and the label are all cleared away.
    EXPECT_TRUE(textWithColours(t.screen(), 20, 14, std::string(22, ' '), 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 18, 14, std::string(22, ' '), 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 10, std::string(30, ' '), 0, 7));
    EXPECT_FALSE(t.screen().cursorVisible);
    EXPECT_EQ(t.screen().cursorShape, CursorShape::Underline);
}

// The name becomes the last part of the generated test name, so it must be unique and made of
// letters, digits or underscores.
struct EditCase {
    std::string name;
    std::string given;
    std::vector<Key> keys;
    std::string expected;
};

class Editing : public ::testing::TestWithParam<EditCase> {};

// Enter is added after the keys of each case, so a case lists only the editing itself. GeneralText
// gives a field of 20 columns, and the cursor starts behind the given text.
TEST_P(Editing, OverwritesAndNeverInserts) {
    const EditCase& c = GetParam();
    TestApp t;
    script(t, c.keys);
    t.face.press(keys::Enter);
    std::string text = c.given;
    EXPECT_EQ(LineEditor(t.console, text, EditMode::GeneralText), EditEnding::Entered);
    EXPECT_EQ(text, c.expected);
}

// Worked example for ArrowsStayInsideTheText: the cursor starts behind "ab", so both Rights do
// nothing and c extends the text to "abc". Three Lefts reach the first character, the fourth has
// no effect, and X overwrites the a, giving "Xbc". In StopsAtTheWidth the field is full after 20
// characters, and XYZ is dropped rather than written over the last one.
INSTANTIATE_TEST_SUITE_P(
    , Editing,
    ::testing::Values(
        EditCase{"DelLeavesABlank",
                 "abcdef",
                 {keys::Home, keys::Right, keys::Right, keys::Del},
                 "ab def"},
        EditCase{"TypingOverwrites", "abcdef", {keys::Home, "X", "Y"}, "XYcdef"},
        EditCase{"TypingAtTheEndExtends", "abc", {"d", "e"}, "abcde"},
        EditCase{"StopsAtTheWidth", "", {"1234567890", "abcdefghijXYZ"}, "1234567890abcdefghij"},
        EditCase{
            "ArrowsStayInsideTheText",
            "ab",
            {keys::Right, keys::Right, "c", keys::Left, keys::Left, keys::Left, keys::Left, "X"},
            "Xbc"},
        EditCase{"BackspaceAtTheStartDoesNothing", "ab", {keys::Home, keys::Backspace, "Z"}, "Zb"},
        EditCase{"EndThenType", "abc", {keys::Home, keys::End, "!"}, "abc!"},
        EditCase{"CtrlBackspaceStartsAfresh", "old name", {keys::CtrlBackspace, "new"}, "new"},
        EditCase{"OtherKeysIgnored",
                 "abc",
                 {keys::F10, keys::Up, keys::F1, std::string(1, '\t')},
                 "abc"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(LineEditor, BlankEnterBringsTheGivenTextBack) {
    TestApp t;
    // The first Enter finds a blank field, so it restores the given text and goes on editing. The
    // cursor is behind that text again, which is why "!" lands at its end before the second Enter
    // finishes.
    Edited e = edit(t, "Format name ?", EditMode::FormatName,
                    {keys::CtrlBackspace, keys::Enter, "!", keys::Enter});
    EXPECT_EQ(e.text, "Format name ?!");
}

TEST(LineEditor, EscEndsEscapedAndLeavesTheGivenText) {
    TestApp t;
    // The x reaches the working text only; Esc drops it and the caller's string keeps its value.
    Edited e = edit(t, "SUMWELL3.DAT", EditMode::GeneralText, {"x", keys::Esc});
    EXPECT_EQ(e.text, "SUMWELL3.DAT");
    EXPECT_EQ(e.ending, EditEnding::Escaped);
    EXPECT_EQ(t.text(22, 28, 23), Label);  // the label of this mode stays
}

TEST(LineEditor, SearchFieldRefusesABlankText) {
    TestApp t;
    // Neither the empty field nor a single blank is accepted by Enter. Had one of them been, the
    // edit would have ended as Entered before Esc was read.
    Edited e = edit(t, "", EditMode::SearchString, {keys::Enter, " ", keys::Enter, keys::Esc});
    EXPECT_EQ(e.ending, EditEnding::Escaped);
    EXPECT_EQ(e.text, "");
    EXPECT_TRUE(textWithColours(t.face.lastPresented(), 22, 29, "Input search string", 0, 7));
    EXPECT_EQ(t.text(22, 24, 30), std::string(30, ' '));

    TestApp u;
    EXPECT_EQ(edit(u, "", EditMode::SearchString, {"Div", keys::Enter}).text, "Div");
}

// col is the first column of the field itself; the brackets stand outside it, at col - 1 and col +
// width.
struct PlaceCase {
    EditMode mode;
    int row, col, width;
    int labelRow, labelCol;
};

class FieldPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FieldPlaces, FieldAndLabelStandWhereTheModeSays) {
    const PlaceCase& c = GetParam();
    TestApp t;
    // X goes behind NAME, which makes five characters, so the rest of the field is width - 5
    // blanks: 7 in the 12 columns of FileName.
    Edited e = edit(t, "NAME", c.mode, {"X", keys::Enter});
    const ScreenBuffer& s = t.face.lastPresented();
    EXPECT_TRUE(textWithColours(
        s, c.row, c.col, "NAMEX" + std::string(static_cast<std::size_t>(c.width - 5), ' '), 0, 3));
    EXPECT_EQ(s.text(c.row, c.col - 1, 1), "<");
    EXPECT_EQ(s.text(c.row, c.col + c.width, 1), ">");
    EXPECT_TRUE(textWithColours(s, c.labelRow, c.labelCol, Label, 0, 7));
    EXPECT_EQ(e.text, "NAMEX");
    EXPECT_EQ(e.ending, EditEnding::Entered);
}

// The label stands two rows below the field in each of these modes, but its column follows no
// common offset: one to the left for FormatName and GeneralText, five to the left for FileName,
// and level with the field for the two output file modes.
INSTANTIATE_TEST_SUITE_P(, FieldPlaces,
                         ::testing::Values(PlaceCase{EditMode::FormatName, 20, 15, 20, 22, 14},
                                           PlaceCase{EditMode::GeneralText, 20, 29, 20, 22, 28},
                                           PlaceCase{EditMode::FileName, 20, 33, 12, 22, 28},
                                           PlaceCase{EditMode::OutputFileBrowser, 14, 7, 24, 16, 7},
                                           PlaceCase{EditMode::OutputFileSetup, 19, 51, 24, 21,
                                                     51}));

struct ExitCase {
    EditMode mode;
    Key key;
    EditEnding ending;
    bool cursorShown;
};

class RecordExits : public ::testing::TestWithParam<ExitCase> {};

// The Z typed before the exit key must not reach the caller: these endings hand back the text as
// it was given. The cursor stays visible after Previous and Next, and is hidden after the other
// endings.
TEST_P(RecordExits, HandBackTheExitModeAndLeaveTheTextAlone) {
    const ExitCase& c = GetParam();
    TestApp t;
    Edited e = edit(t, "Set Page,27,64", c.mode, {"Z", c.key});
    EXPECT_EQ(e.ending, c.ending);
    EXPECT_EQ(e.text, "Set Page,27,64");
    EXPECT_EQ(t.screen().cursorVisible, c.cursorShown);
    EXPECT_EQ(t.screen().cursorShape, CursorShape::Underline);
}

// F1 erases in CodeLine and PrinterName but has no case for HeaderLine, where it places the date
// and F4 is the key that erases.
INSTANTIATE_TEST_SUITE_P(
    , RecordExits,
    ::testing::Values(ExitCase{EditMode::HeaderLine, keys::F5, EditEnding::MakeActive, false},
                      ExitCase{EditMode::HeaderLine, keys::Up, EditEnding::Previous, true},
                      ExitCase{EditMode::HeaderLine, keys::PgUp, EditEnding::Previous, true},
                      ExitCase{EditMode::HeaderLine, keys::Down, EditEnding::Next, true},
                      ExitCase{EditMode::HeaderLine, keys::PgDn, EditEnding::Next, true},
                      ExitCase{EditMode::HeaderLine, keys::F4, EditEnding::EraseAll, false},
                      ExitCase{EditMode::HeaderLine, keys::Esc, EditEnding::Escaped, false},
                      ExitCase{EditMode::CodeLine, keys::F1, EditEnding::EraseAll, false},
                      ExitCase{EditMode::CodeLine, keys::Up, EditEnding::Previous, true},
                      ExitCase{EditMode::CodeLine, keys::Esc, EditEnding::Escaped, false},
                      ExitCase{EditMode::PrinterName, keys::PgDn, EditEnding::Next, true},
                      ExitCase{EditMode::PrinterName, keys::F1, EditEnding::EraseAll, false},
                      ExitCase{EditMode::PrinterName, keys::Esc, EditEnding::Escaped, false}));

TEST(LineEditor, EscInARecordModeClearsTheRowsAroundTheField) {
    TestApp t;
    // The filler differs from the cleared state in both character and colour, so a cell the editor
    // failed to clear shows up either way.
    t.console.setColor(1, 3);
    for (int row : {17, 18, 19, 23}) {
        t.console.locate(row, 1);
        t.console.printText(std::string(80, '#'));
    }
    edit(t, "code", EditMode::CodeLine, {keys::Esc});
    EXPECT_TRUE(textWithColours(t.screen(), 19, 5, std::string(72, ' '), 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 17, 5, std::string(72, ' '), 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 18, 6, std::string(20, ' '), 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 23, 36, std::string(12, ' '), 0, 7));
    // These cells border the cleared stretches, columns 6 to 25 of row 18 and 36 to 47 of row 23,
    // and must keep their filler. Clearing whole rows would wipe what stands beside them.
    EXPECT_EQ(t.text(18, 26, 1) + t.text(23, 35, 1) + t.text(23, 48, 1), "###");
}

TEST(LineEditor, CodeModesTrimAndFallBackToTheGivenText) {
    TestApp t;
    Edited e = edit(t, "Set Page,27,64      ", EditMode::CodeLine, {keys::Enter});
    EXPECT_EQ(e.text, "Set Page,27,64");
    EXPECT_EQ(e.ending, EditEnding::Entered);
    // The trailing blanks are cut before the cursor is placed, so it stands behind the 14
    // characters that remain and not at the end of the padded text.
    EXPECT_EQ(t.face.lastPresented().cursorColumn, 6 + 14);
    EXPECT_TRUE(textWithColours(
        t.face.lastPresented(), 17, 6,
        "Function name,..............decimal control codes.....................", 0, 7));

    TestApp u;
    // Unlike in FormatName, Enter on a blank field ends the edit at once here. The given text is
    // used instead, with the blanks on both of its sides removed.
    Edited blank =
        edit(u, "  Laser 2    ", EditMode::PrinterName, {keys::CtrlBackspace, "   ", keys::Enter});
    EXPECT_EQ(blank.text, "Laser 2");
    EXPECT_EQ(blank.ending, EditEnding::Entered);
    const ScreenBuffer& s = u.face.lastPresented();
    // The heading is 35 characters long and is padded with 35 blanks, filling the same 70 columns
    // that the CodeLine heading takes.
    EXPECT_TRUE(textWithColours(
        s, 17, 6, "Printer name (max of 15 characters)" + std::string(35, ' '), 0, 7));
    EXPECT_TRUE(textWithColours(s, 18, 6, "...............", 0, 7));
}

TEST(LineEditor, HeaderModeKeepsItsBlanksAndPlacesTheDate) {
    TestApp t;
    // F1 puts the ten-character date mark at the start and leaves the cursor behind it, so Page
    // follows directly. The trailing blanks are kept: 10 + 4 + 56 = 70.
    Edited left = edit(t, std::string(70, ' '), EditMode::HeaderLine,
                       {keys::F1, "P", "a", "g", "e", keys::Enter});
    EXPECT_EQ(left.text, "@DATE----|Page" + std::string(56, ' '));
    EXPECT_EQ(left.ending, EditEnding::Entered);

    TestApp u;
    // F2 replaces the old heading with blanks and puts the date mark in the last ten columns.
    // Typing starts at the left edge again: 1 + 59 + 10 = 70, with the cursor in column 7 after
    // the Q.
    Edited right = edit(u, "Old heading", EditMode::HeaderLine, {keys::F2, "Q", keys::Enter});
    EXPECT_EQ(right.text, "Q" + std::string(59, ' ') + "@DATE----|");
    EXPECT_EQ(u.face.lastPresented().cursorColumn, 7);
}

TEST(LineEditor, F3PrintsTheWorkingTextAndRedrawsTheEditor) {
    TestApp t;
    std::vector<std::string> printed;
    // The callback receives the text as edited so far, including the b. It also changes the colour
    // and overwrites the help line, so the editor has to set its own colours and draw everything
    // again afterwards. The "!" then shows that editing goes on where it stopped.
    Edited e = edit(t, "Class 5", EditMode::HeaderLine, {"b", keys::F3, "!", keys::Enter},
                    [&](const std::string& heading) {
                        printed.push_back(heading);
                        t.console.setColor(7, 4);
                        t.console.locate(25, 1);
                        t.console.printText(std::string(80, 'E'));  // as an error report would
                    });
    EXPECT_EQ(printed, std::vector<std::string>{"Class 5b"});
    EXPECT_EQ(e.text, "Class 5b!");
    EXPECT_EQ(t.face.lastPresented().text(25, 2, 10), "EDIT KEYS:");

    TestApp u;
    // With no callback passed, F3 leaves the text and the cursor alone.
    EXPECT_EQ(edit(u, "Class 5", EditMode::HeaderLine, {keys::F3, "!", keys::Enter}).text,
              "Class 5!");
}

}  // namespace
