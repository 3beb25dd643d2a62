/*
 * Checks the menu in two stages: layoutMenu turns the entries and headings into widths, shown
 * strings and hot letters, and PullDownMenu draws a menu and reads keys until one answers. The
 * form decides which keys answer, whether there is a frame and what the help line says. Two
 * numberings run side by side: highlighted counts the separator as a row, while the entry number
 * in a result skips it. The later tests feed in control bytes and overlong entries, which must
 * neither take over Esc nor spill out of the menu's box.
 */
#include "shell/ui/pull_down_menu.h"

#include "shell/ui/screen_primitives.h"
#include "support/test_app.h"

namespace {

// The separator is row 4, so "Install printer" is highlighted row 5 but result 4. The last two
// strings are the headings, for the top edge and for the separator row.
const Menu Utilities{
    {"Headers", "Calendar", "Printer", "-", "Install printer", "Edit custom printer"}, "", ""};

struct Outcome {
    MenuResult result;
    int highlighted;
};

Outcome run(TestApp& t, const Menu& menu, MenuForm form, std::initializer_list<Key> keys,
            int row = 3, int col = 29) {
    // The keys must be queued before the menu runs, because it returns only on an answering key.
    // The highlight starts on row 1 and is updated through the reference.
    t.face.press(keys);
    int highlighted = 1;
    MenuResult result = PullDownMenu(t.console, row, col, menu, form, highlighted);
    return {result, highlighted};
}

MenuResult chosen(int entry) {
    return {MenuEnding::Chosen, entry};
}

// Takes unsigned bytes so that codes above 127, such as 195, can be written in the list without a
// narrowing error where char is signed.
std::string chars(std::initializer_list<unsigned char> bytes) {
    std::string text;
    for (unsigned char b : bytes) text += static_cast<char>(b);
    return text;
}

TEST(MenuLayout, MeasuresEntriesSeparatorAndHotLetters) {
    MenuLayout layout = layoutMenu(Utilities);
    EXPECT_EQ(layout.count(), 6);
    // "Edit custom printer" is the longest entry with 19 characters. The frame adds two columns on
    // each side, so the separator string is 1 + 21 + 1 = 23 characters long.
    EXPECT_EQ(layout.width, 19);
    EXPECT_EQ(layout.separator, 4);
    // The separator has no letter here, so a position in this string matches the entry number of a
    // result, not the highlighted row.
    EXPECT_EQ(layout.hotLetters, "HCPIE");
    EXPECT_EQ(layout.shown[3], chars({195}) + std::string(21, char(196)) + chars({180}));

    // A caret marks the character after it as the hot letter and is not shown; the index counts
    // from 0 in the shown text. A caret at the very end marks nothing, so the first letter is
    // used.
    MenuLayout caret = layoutMenu({{"Sa^ve", "e^xit", "Abc^"}, "", ""});
    EXPECT_EQ(caret.shown, (std::vector<std::string>{"Save", "exit", "Abc"}));
    EXPECT_EQ(caret.hotIndex, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(caret.hotLetters, "VXA");
}

TEST(MenuLayout, OnlyTheLastSeparatorCounts) {
    MenuLayout layout = layoutMenu({{"One", "-", "Two", "--", "Three"}, "", ""});
    EXPECT_EQ(layout.separator, 4);
    // The earlier "-" is then an ordinary entry with "-" as its hot letter, which keeps the
    // letters in step with the entry numbers.
    EXPECT_EQ(layout.hotLetters, "O-TT");
}

TEST(MenuLayout, HeadingsWidenAndEntriesStopAtFifteenOrTheFirstEmpty) {
    EXPECT_EQ(layoutMenu({{"A", "B"}, "A long heading", ""}).width, 14);
    EXPECT_EQ(layoutMenu({{"A", "B"}, "", "Second one"}).width, 10);
    // The empty string ends the list, so the entry behind it neither counts nor widens the menu.
    EXPECT_EQ(layoutMenu({{"A", "", "Hidden entry"}, "", ""}).count(), 1);
    Menu many{std::vector<std::string>(20, "X"), "", ""};
    EXPECT_EQ(layoutMenu(many).count(), 15);
}

TEST(PullDownMenu, DrawsFrameSeparatorEntriesAndHighlight) {
    TestApp t;
    run(t, Utilities, MenuForm::Bar, {keys::Esc});
    const ScreenBuffer& s = t.screen();
    EXPECT_EQ(t.cell(3, 29).ch, cp437::TopLeft);
    EXPECT_EQ(t.cell(3, 51).ch, cp437::TopRight);  // 23 columns wide
    // The six rows, separator included, take 4 to 9 below the top edge on row 3.
    EXPECT_EQ(t.cell(10, 51).ch, cp437::BottomRight);
    EXPECT_TRUE(
        textWithColours(s, 7, 29, chars({195}) + std::string(21, char(196)) + chars({180}), 1, 3));
    // Highlighted first entry: text white on red, hot letter black on red.
    EXPECT_TRUE(textWithColours(s, 4, 31, "H", 0, 4));
    // The highlight covers the full width of 19: the hot letter, then 18 cells with the padding.
    EXPECT_TRUE(textWithColours(s, 4, 32, "eaders" + std::string(12, ' '), 7, 4));
    EXPECT_TRUE(textWithColours(s, 5, 31, "C", 4, 3));
    EXPECT_TRUE(textWithColours(s, 5, 32, "alendar" + std::string(11, ' '), 0, 3));
    EXPECT_TRUE(textWithColours(s, 9, 31, "E", 4, 3));
    EXPECT_TRUE(textWithColours(s, 9, 32, "dit custom printer", 0, 3));
}

TEST(PullDownMenu, ArrowsStepOverTheSeparatorAndResultsSkipIt) {
    TestApp t;
    // Down goes 1, 2, 3 and then 5, since row 4 is the separator. Row 5 is the fourth entry that
    // can be chosen, hence result 4.
    Outcome enter =
        run(t, Utilities, MenuForm::Bar, {keys::Down, keys::Down, keys::Down, keys::Enter});
    EXPECT_EQ(enter.result, chosen(4));
    EXPECT_EQ(enter.highlighted, 5);
    EXPECT_TRUE(textWithColours(t.screen(), 8, 32, "nstall printer", 7, 4));
    // The row left behind must get its normal colours back, hot letter included.
    EXPECT_TRUE(textWithColours(t.screen(), 6, 31, "P", 4, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 6, 32, "rinter", 0, 3));

    TestApp u;
    Outcome up = run(u, Utilities, MenuForm::Bar, {keys::Up, keys::Up, keys::Up, keys::Enter});
    EXPECT_EQ(up.result, chosen(3));  // 1 -> 6 -> 5 -> 3
    EXPECT_EQ(up.highlighted, 3);

    TestApp w;
    // Down on the last entry returns to the first: 1, 2, 1.
    Outcome wrap =
        run(w, {{"One", "Two"}, "", ""}, MenuForm::Bar, {keys::Down, keys::Down, keys::Enter});
    EXPECT_EQ(wrap.result, chosen(1));
}

TEST(PullDownMenu, HotLetterChoosesFirstMatchAndShowsIt) {
    TestApp t;
    // The letter answers without Enter, but the highlight is still moved and redrawn first, so the
    // screen shows what was chosen.
    Outcome outcome = run(t, Utilities, MenuForm::Bar, {"e"});
    EXPECT_EQ(outcome.result, chosen(5));
    EXPECT_EQ(outcome.highlighted, 6);
    EXPECT_TRUE(textWithColours(t.screen(), 9, 31, "E", 0, 4));
    EXPECT_TRUE(textWithColours(t.screen(), 9, 32, "dit custom printer", 7, 4));
    EXPECT_TRUE(textWithColours(t.screen(), 4, 31, "H", 4, 3));

    TestApp d;
    Outcome dup = run(d, {{"Print", "Page", "Pick"}, "", ""}, MenuForm::VerticalList, {"p"});
    EXPECT_EQ(dup.result, chosen(1));
    TestApp c;
    EXPECT_EQ(run(c, {{"Load", "Sa^ve", "^Quit"}, "", ""}, MenuForm::Bar, {"V"}).result, chosen(2));
}

TEST(PullDownMenu, HeadingsAreCentredAndAnEmptyOneDrawsNothing) {
    TestApp t;
    run(t, {{"View list", "Print list"}, "Formats", ""}, MenuForm::Bar, {keys::Esc}, 4, 20);
    // w = 10, frame 14 wide: (14 - 7) / 2 = 3.
    EXPECT_TRUE(textWithColours(t.screen(), 4, 23, "Formats", 1, 3));
    EXPECT_EQ(t.cell(4, 22).ch, cp437::Horizontal);

    TestApp u;
    run(u, {{"Alpha", "-", "Beta"}, "", "Two"}, MenuForm::Bar, {keys::Esc}, 3, 10);
    // w = 5, frame 9 wide: second heading at 10 + 3 on the separator row.
    EXPECT_TRUE(textWithColours(u.screen(), 5, 13, "Two", 1, 3));
    // The columns between the corners at 10 and 18 hold an unbroken line, as the first heading is
    // empty.
    EXPECT_EQ(u.text(3, 11, 7), std::string(7, char(cp437::Horizontal)));
}

struct FormCase {
    MenuForm form;
    std::string help;
    std::vector<Key> keys;
    MenuResult result;
};

class PullDownForms : public ::testing::TestWithParam<FormCase> {};

// The last key of each case must be the one that answers. The check for an empty queue shows this:
// had an earlier key ended the menu, the keys after it would be left over.
TEST_P(PullDownForms, HelpLineAndAnsweringKeys) {
    const FormCase& c = GetParam();
    TestApp t;
    for (const Key& key : c.keys) t.face.press(key);
    int highlighted = 1;
    MenuResult result =
        PullDownMenu(t.console, 3, 10, {{"Alpha", "Beta", "Gamma"}, "", ""}, c.form, highlighted);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    // Guards the expected text itself: it must fill the whole of row 25, or leftovers at its end
    // would go unnoticed.
    ASSERT_EQ(c.help.size(), 80u);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, c.help, 7, 1));
}

const std::string UpDown = "Arrow keys (" + chars({25, ' ', 24}) + ") to move";
// The four arrow characters make this one longer than UpDown with its three, so the Bar help line
// has a gap of 10 instead of 11 after it: 15 + 11 + 25 + 10 + 19 = 80.
const std::string AllArrows = "Arrow keys (" + chars({27, 25, 24, 26}) + ") to move";
const std::string Gap11(11, ' ');
const std::string Select = "<Enter> - select   ";

// Left and Right answer in NoEscape and Bar but are ignored in the lists, while PgUp and PgDn
// answer in PagedList. PagedList also ignores letters, and ViewOnly takes nothing but Esc.
// NoEscape leaves the Esc hint out of its help line, yet Esc still ends it, as the test with
// control bytes below relies on.
INSTANTIATE_TEST_SUITE_P(
    , PullDownForms,
    ::testing::Values(
        FormCase{MenuForm::VerticalList,
                 "   <Esc> - exit" + Gap11 + UpDown + Gap11 + Select,
                 {keys::Left, keys::Right, keys::PgDn, keys::Esc},
                 MenuResult{MenuEnding::Esc}},
        FormCase{MenuForm::VerticalList,
                 "   <Esc> - exit" + Gap11 + UpDown + Gap11 + Select,
                 {"g"},
                 chosen(3)},
        FormCase{MenuForm::NoEscape,
                 std::string(15, ' ') + Gap11 + UpDown + Gap11 + Select,
                 {keys::Left},
                 MenuResult{MenuEnding::Left}},
        FormCase{MenuForm::NoEscape,
                 std::string(15, ' ') + Gap11 + UpDown + Gap11 + Select,
                 {keys::Right},
                 MenuResult{MenuEnding::Right}},
        FormCase{MenuForm::PagedList,
                 "   <Esc> - exit" + Gap11 + UpDown + Gap11 + Select,
                 {"B", keys::Left, keys::PgUp},
                 MenuResult{MenuEnding::PgUp}},
        FormCase{MenuForm::PagedList,
                 "   <Esc> - exit" + Gap11 + UpDown + Gap11 + Select,
                 {keys::Down, keys::PgDn},
                 MenuResult{MenuEnding::PgDn}},
        FormCase{MenuForm::PagedList,
                 "   <Esc> - exit" + Gap11 + UpDown + Gap11 + Select,
                 {keys::Down, keys::Down, keys::Enter},
                 chosen(3)},
        FormCase{MenuForm::ViewOnly,
                 "   <Esc> - exit" + std::string(65, ' '),
                 {keys::Down, keys::Enter, "B", keys::Right, keys::PgDn, keys::Esc},
                 MenuResult{MenuEnding::Esc}},
        FormCase{MenuForm::Bar,
                 "   <Esc> - exit" + Gap11 + AllArrows + std::string(10, ' ') + Select,
                 {keys::PgUp, keys::Right},
                 MenuResult{MenuEnding::Right}},
        FormCase{MenuForm::Bar,
                 "   <Esc> - exit" + Gap11 + AllArrows + std::string(10, ' ') + Select,
                 {keys::Down, keys::Left},
                 MenuResult{MenuEnding::Left}}));

TEST(PullDownMenu, ListFormsDrawNoFrameAndNoHotLetterColour) {
    for (MenuForm form : {MenuForm::PagedList, MenuForm::ViewOnly}) {
        TestApp t;
        t.face.press(keys::Esc);
        int highlighted = 2;
        PullDownMenu(t.console, 3, 10, {{"Alpha", "Beta"}, "", ""}, form, highlighted);
        EXPECT_EQ(t.cell(3, 10).ch, ' ') << form;
        // With a width of 5 a frame would span columns 10 to 18, so its shadow would fall in
        // column 19.
        EXPECT_EQ(t.cell(4, 19).ch, ' ') << form;  // no shadow either
        EXPECT_TRUE(textWithColours(t.screen(), 4, 12, "Alpha", 0, 3)) << form;
        EXPECT_TRUE(textWithColours(t.screen(), 5, 12, "Beta ", 7, 4)) << form;
        EXPECT_EQ(highlighted, 2);
    }
}

}  // namespace

namespace {
// Entries from data files (printer database, installed printer, help index):
// a control byte is never a hot letter, so Esc always leaves, and nothing is
// drawn outside the frame, however long the entry.
TEST(PullDownMenuHostileEntries, ControlBytesAreNoHotLettersAndEscLeaves) {
    // The literals are split because a hex escape takes in as many hex digits as follow: "\x1bE"
    // in one piece would read the E as part of the number.
    for (const char* entry : {"\x1b"
                              "Escape first",
                              "^\x1b"
                              "caret escape",
                              "\x0d"
                              "Enter"}) {
        for (MenuForm form : {MenuForm::VerticalList, MenuForm::Bar, MenuForm::NoEscape}) {
            TestApp t;
            Menu menu{{entry, "Plain"}, "", ""};
            // The entry keeps its place in the string with a zero, so the letters after it still
            // match their entries. Had the control byte been stored, Esc would choose entry 1
            // instead of leaving.
            EXPECT_EQ(layoutMenu(menu).hotLetters[0], '\0');
            Outcome o = run(t, menu, form, {keys::Esc});
            EXPECT_EQ(o.result, MenuResult{MenuEnding::Esc}) << form;
        }
    }
}

TEST(PullDownMenuHostileEntries, WideEntriesAreCutToTheFrame) {
    struct Place {
        int row, col;
        MenuForm form;
    };
    for (Place p : {Place{5, 54, MenuForm::VerticalList}, Place{5, 27, MenuForm::Bar},
                    Place{4, 37, MenuForm::PagedList}}) {
        TestApp t;
        // A copy taken before drawing, to compare with the cells outside the box afterwards.
        ScreenBuffer before = t.console.screen();
        Menu menu{
            {std::string(92, 'W'), std::string(300, '\xdb'), "Short"}, std::string(90, 'H'), ""};
        run(t, menu, p.form, {keys::Esc}, p.row, p.col);
        const ScreenBuffer& after = t.console.screen();
        // Everything drawn lies in the frame's rows (and the shadow's), from its column on.
        for (int r = 1; r <= 24; ++r)
            for (int c = 1; c <= 80; ++c) {
                // Top edge, three entries, bottom edge and shadow make six rows, p.row to p.row +
                // 5. Row 25 is left out of the loop because the menu writes its help line there.
                bool inBox = r >= p.row && r <= p.row + 5 && c >= p.col;
                if (inBox) continue;
                EXPECT_EQ(after.at(r, c).ch, before.at(r, c).ch)
                    << "row " << r << ", column " << c << ", menu at column " << p.col;
            }
        // A framed list ends in its shadow at column 80; the paged list's entry reaches it.
        EXPECT_EQ(static_cast<int>(after.at(p.row + 1, 80).ch),
                  p.form == MenuForm::PagedList ? int{'W'} : int{cp437::FullBlock});
    }
}
}  // namespace
