/*
 * Drives the choice lists with scripted keys: a test queues the keys on the face, calls a picker,
 * which takes them from there, and then compares the result and the screens. Pickers with enum
 * results are wrapped to return int, so that one table can hold them beside those that give a
 * number. How the list looked is read from the last presented screen, while what stays after the
 * choice is read from the app's own screen, so the two sources can't be swapped. The table cases
 * build a new TestApp for every row, so that no key or earlier choice reaches the next one.
 */
#include "printing/print_pickers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/ui/screen_primitives.h"
#include "support/test_app.h"

namespace {

// Every picker by the number its choice is stored and logged as.
using Picker = std::function<int(App&, Origin)>;
// The picker is captured by value, so the returned function can outlive this call. The cast is
// needed for enum results; pickDivisionLayout goes into the table without it.
template <class Pick>
Picker byNumber(Pick pick) {
    return [pick](App& app, Origin layout) { return static_cast<int>(pick(app, layout)); };
}

struct PickCase {
    std::string what;
    Picker picker;
    std::vector<Key> keys;
    int code;
};

TEST(PrintPickers, ChoicesAndEscDefaults) {
    const PickCase cases[] = {
        {"line type U", byNumber(pickLineType), {"u"}, 95},
        {"line type S", byNumber(pickLineType), {"S"}, 196},
        {"line type Down Down", byNumber(pickLineType), {keys::Down, keys::Down, keys::Enter}, 176},
        {"line type Esc", byNumber(pickLineType), {keys::Esc}, 45},
        {"division 3", pickDivisionLayout, {"3"}, 3},
        {"division Up", pickDivisionLayout, {keys::Up, keys::Enter}, 6},
        {"division Esc", pickDivisionLayout, {keys::Esc}, 5},
        {"position R", byNumber(pickNumberPosition), {"r"}, 2},
        {"position Enter", byNumber(pickNumberPosition), {keys::Enter}, 1},
        {"position M", byNumber(pickNumberPosition), {"M"}, 3},
        {"position Esc", byNumber(pickNumberPosition), {keys::Esc}, 4},
    };
    for (const PickCase& c : cases) {
        TestApp t;
        for (const Key& key : c.keys) t.face.press(key);
        EXPECT_EQ(c.picker(t.app, Origin::Setup), c.code) << c.what;
    }
}

TEST(PrintPickers, EscGivesTheDefaultNotThePreviousChoice) {
    TestApp t;
    // Both keys are queued for two calls: the first takes "O" and leaves Esc for the second. A
    // picker that remembered its last choice would give Overline twice.
    t.face.press({"O", keys::Esc});
    EXPECT_EQ(pickLineType(t.app, Origin::Setup), LineType::Overline);
    EXPECT_EQ(pickLineType(t.app, Origin::Setup), LineType::Hyphen);
}

TEST(PrintPickers, ListPlacedAndAreaClearedByLayout) {
    struct Case {
        Origin layout;
        int listRow, listCol;
        int clearRow, clearCol, clearRows, clearCols;
    };
    for (const Case& c :
         {Case{Origin::Setup, 5, 52, 5, 51, 14, 27}, Case{Origin::Browser, 10, 9, 9, 8, 14, 25}}) {
        TestApp t;
        // Filling rows 1 to 24 with x makes a cleared cell differ from one that was never touched.
        for (int r = 1; r <= 24; ++r) {
            t.console.locate(r, 1);
            t.console.printText(std::string(80, 'x'));
        }
        t.face.press(keys::Enter);
        pickLineType(t.app, c.layout);
        const ScreenBuffer& shown = t.face.lastPresented();
        EXPECT_EQ(shown.at(c.listRow, c.listCol).ch, cp437::TopLeft) << c.layout;
        EXPECT_NE(shown.rowText(c.listRow).find("Line Type"), std::string::npos);
        EXPECT_EQ(shown.text(c.listRow + 1, c.listCol + 2, 9), "Underline");
        // For Setup this covers rows 5 to 18 and columns 51 to 77. The x cells checked below it,
        // at row 19 column 51 and row 5 column 50, prove that the clearing stops at its edges.
        for (int r = c.clearRow; r < c.clearRow + c.clearRows; ++r)
            EXPECT_TRUE(textWithColours(t.screen(), r, c.clearCol,
                                        std::string(static_cast<std::size_t>(c.clearCols), ' '), 0,
                                        7));
        EXPECT_EQ(t.text(c.clearRow + c.clearRows, c.clearCol, 1), "x");
        EXPECT_EQ(t.text(c.clearRow, c.clearCol - 1, 1), "x");
    }
}

TEST(PrintPickers, DivisionSamplesShowTheSpacingAroundTheSign) {
    TestApp t;
    t.face.press(keys::Esc);
    pickDivisionLayout(t.app, Origin::Setup);
    const ScreenBuffer& shown = t.face.lastPresented();
    const std::string samples[] = {"1 d.d / dd.dd", "2 d.d /dd.dd ", "3 d.d/dd.dd  ",
                                   "4 d.d ) dd.dd", "5 d.d )dd.dd ", "6 d.d)dd.dd  "};
    // Thirteen columns are compared, so the trailing blanks of the shorter samples count too.
    // Sample 1 stands on row 6 and sample 6 on row 11.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown.text(6 + i, 54, 13), samples[i]);
}

TEST(PageModePicker, EscapeKeysKeepTheListUntilAChoice) {
    struct Case {
        Origin layout;
        int col;
        Key choice;
        PageMode mode;
    };
    for (const Case& c : {Case{Origin::Setup, 28, "e", PageMode::EachDifferent},
                          Case{Origin::Browser, 33, "A", PageMode::AllTheSame}}) {
        TestApp t;
        t.face.press({keys::Esc, keys::Left, keys::Right, c.choice});
        EXPECT_EQ(pickPageMode(t.app, 3, c.layout), c.mode);
        // An Esc that ended the list would leave three keys unread.
        EXPECT_EQ(t.face.keysLeft(), 0u);
        const ScreenBuffer& shown = t.face.lastPresented();
        EXPECT_EQ(shown.at(18, c.col).ch, cp437::TopLeft);
        EXPECT_NE(shown.rowText(18).find("Print 3 pages"), std::string::npos);
        EXPECT_EQ(t.text(19, c.col + 2, 14), "Each different");
    }
}

}  // namespace
