/*
 * Runs the locate, rename, delete and sort actions on a format table in memory, with scripted keys
 * in place of a person. Each test fills the table, queues the keys for a whole dialog, calls the
 * action and then checks its result, the slots and the change mark. When the keys run out in the
 * middle of a dialog the action throws KeyScriptExhausted; the tests use this to stop at a
 * question and look at the text and colours on the screen. The next call starts the dialog afresh,
 * so its keys must be queued again from the first.
 */
#include "formats/format_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_app.h"

namespace {
struct FormatActions : ::testing::Test {
    TestApp t;
    FormatTable table;

    // Appends to the table: slots count from 1, so the count is raised before the slot is taken.
    // The change mark is left alone, which lets tests expect Unchanged when an action does
    // nothing.
    void fill(const std::vector<std::pair<std::string, std::string>>& formats) {
        for (const auto& [name, operation] : formats) {
            FormatRecord& slot = table.slot(++table.formatCount);
            slot.setName(name);
            slot.setOperationName(operation);
        }
        table.formatsLoaded = true;
    }
    // The field opens with the old name, so it is emptied before the new one is typed. The keys
    // are only queued here; the next action reads them.
    void retype(const std::string& text) {
        t.face.press(keys::CtrlBackspace);
        t.face.type(text);
        t.face.press(keys::Enter);
    }
    // Gives the names in slot order, so one comparison shows both what is left and how it is
    // arranged.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (int i = 1; i <= table.formatCount; ++i) result.push_back(table.slot(i).trimmedName());
        return result;
    }
};
}  // namespace

TEST_F(FormatActions, LocateFindsByBeginningThenAnywhere) {
    fill({{"Fractions B", "Addition"}, {"Add 2", "Addition"}, {"Grade 2 add", "Variety"}});
    struct Case {
        std::string typed;
        ActionResult result;
        int current;
    };
    // "Add" takes slot 2, which begins with it. No name begins with "add", so the search inside
    // names finds slot 3. "ADD 2" differs in case from slot 2 and matches nothing.
    const Case cases[] = {{"Add", ActionResult::Located, 2},
                          {"add", ActionResult::Located, 3},
                          {"ADD 2", ActionResult::NotFound, 0}};
    for (const Case& c : cases) {
        // Cleared so that a 0 after NotFound can't be confused with a match from the case before.
        table.currentFormat = 0;
        t.face.type(c.typed);
        t.face.press(keys::Enter);
        EXPECT_EQ(locateFormat(t.app, table), c.result) << c.typed;
        EXPECT_EQ(table.currentFormat, c.current) << c.typed;
    }
    t.face.press(keys::Esc);
    EXPECT_EQ(locateFormat(t.app, table), ActionResult::Cancelled);
    EXPECT_EQ(table.changeMark, ChangeMark::Unchanged);
}

TEST_F(FormatActions, RenameAsksWithBothNamesAndChangesOnlyTheName) {
    fill({{"Test", "Addition"}, {"Other", "Division"}});
    // Puts a value in another part of the record, so that a rename which rebuilt the record and
    // lost it would fail the comparison with expected.
    table.slot(1).setWord(63, 5);
    const FormatRecord before = table.slot(1);
    table.currentFormat = 1;
    // No Y/N answer follows, so the call stops with the question on the screen. A change of case
    // alone already counts as a new name.
    retype("test");
    EXPECT_THROW(renameFormat(t.app, table), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 22, 21, "<", 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 22, "Test", 1, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 26, "> will be changed to <", 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 48, "test", 1, 7));

    retype("test");
    t.face.press("y");
    EXPECT_EQ(renameFormat(t.app, table), ActionResult::Done);
    EXPECT_EQ(table.slot(1).name(), "test                ");
    FormatRecord expected = before;
    expected.setName("test");
    EXPECT_EQ(table.slot(1), expected);
    EXPECT_EQ(table.changeMark, ChangeMark::ChangedInList);
}

TEST_F(FormatActions, RenameToTheSameNameOrNoIsCancelled) {
    fill({{"Test", "Addition"}});
    table.currentFormat = 1;
    // Enter accepts the old name as offered. No Y/N key is queued, so returning Cancelled also
    // shows that no question was asked.
    t.face.press(keys::Enter);
    EXPECT_EQ(renameFormat(t.app, table), ActionResult::Cancelled);
    retype("New");
    t.face.press("n");
    EXPECT_EQ(renameFormat(t.app, table), ActionResult::Cancelled);
    EXPECT_EQ(table.slot(1).trimmedName(), "Test");
    EXPECT_EQ(table.changeMark, ChangeMark::Unchanged);
}

TEST_F(FormatActions, RenameToAnExistingNameReportsItAndOffersAnotherTry) {
    fill({{"Test", "Addition"}, {"Other", "Division"}});
    table.currentFormat = 1;
    retype("Other");
    // The name is confirmed first and found to be taken only afterwards; with no key left the call
    // stops at that report.
    t.face.press("y");
    EXPECT_THROW(renameFormat(t.app, table), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 22, 26, "Name <", 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 32, "Other", 1, 7));
    EXPECT_EQ(t.row(25), "   <Esc> - exit" + std::string(39, ' ') + "<Enter> - reselect name   ");

    // Enter reselects, starting again from the old name; then a free name wins.
    retype("Other");
    // The y confirms the taken name and Enter answers the report, which leads back to the name
    // field for "Third".
    t.face.press({"y", keys::Enter});
    retype("Third");
    t.face.press("y");
    EXPECT_EQ(renameFormat(t.app, table), ActionResult::Done);
    EXPECT_EQ(names(), (std::vector<std::string>{"Third", "Other"}));

    table.currentFormat = 1;
    retype("Other");
    t.face.press({"y", keys::Esc});
    EXPECT_EQ(renameFormat(t.app, table), ActionResult::Cancelled);
    EXPECT_EQ(names(), (std::vector<std::string>{"Third", "Other"}));
}

TEST_F(FormatActions, DeleteNeedsTwoYesAnswers) {
    fill({{"A", "Addition"},
          {"B", "Addition"},
          {"C", "Addition"},
          {"D", "Addition"},
          {"E", "Addition"}});
    table.currentFormat = 3;
    // A yes and then a no: the second question can still stop the deletion.
    t.face.press({"y", "n"});
    EXPECT_EQ(deleteFormat(t.app, table), ActionResult::Cancelled);
    EXPECT_EQ(table.formatCount, 5);

    t.face.press("y");
    EXPECT_THROW(deleteFormat(t.app, table), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 22, 32, "Are you sure Y/N ", 0, 7));

    t.face.press({"y", "y"});
    EXPECT_EQ(deleteFormat(t.app, table), ActionResult::Done);
    // The slots after the deleted third one move up, so no gap is left.
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "D", "E"}));
    EXPECT_EQ(table.changeMark, ChangeMark::ChangedInList);
    EXPECT_EQ(t.text(22, 1, 78), std::string(78, ' '));
}

TEST_F(FormatActions, DeleteAsksWithTheTrimmedNameCentred) {
    fill({{"  Week 1", "Addition"}});
    table.currentFormat = 1;
    // The name's two leading blanks count neither in the text nor in the centring; with them the
    // start would be 40 - (8 + 23) / 2 = 25.
    EXPECT_THROW(deleteFormat(t.app, table), KeyScriptExhausted);
    // 40 - (6 + 23) / 2
    EXPECT_TRUE(textWithColours(t.screen(), 22, 26, "<", 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 27, "Week 1", 1, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 33, "> will be deleted Y/N ", 0, 7));
}

TEST_F(FormatActions, SortByTypeChosenInTheMenu) {
    fill({{"1", "Variety"},
          {"2", "Subtraction"},
          {"3", "Multiplication"},
          {"4", "Division"},
          {"5", "Addition"}});
    // Chooses the second menu entry by arrow key; further down its letter "t" does the same
    // without Enter.
    t.face.press({keys::Down, keys::Enter});
    EXPECT_THROW(sortFormats(t.app, table), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 22, 22, "List will be sorted by <", 0, 7));
    EXPECT_TRUE(textWithColours(t.screen(), 22, 46, "Type", 1, 7));

    t.face.press({"t", "y"});
    EXPECT_EQ(sortFormats(t.app, table), ActionResult::Done);
    // Types sort alphabetically from Addition to Variety, the exact reverse of the order filled
    // in.
    EXPECT_EQ(names(), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(table.changeMark, ChangeMark::ChangedInList);
    EXPECT_EQ(t.text(16, 67, 13), std::string(13, ' '));
}

TEST_F(FormatActions, SortThatMovesNothingIsCancelled) {
    fill({{"a", "Variety"}, {"b", "Addition"}});
    // Enter takes the first menu entry, and the list is already in that order, so even a yes
    // changes nothing.
    t.face.press({keys::Enter, "y"});
    EXPECT_EQ(sortFormats(t.app, table), ActionResult::Cancelled);
    // Sorting by type would put "b" first, so here it is the "n" that cancels.
    t.face.press({"t", "n"});
    EXPECT_EQ(sortFormats(t.app, table), ActionResult::Cancelled);
    t.face.press(keys::Esc);
    EXPECT_EQ(sortFormats(t.app, table), ActionResult::Cancelled);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(table.changeMark, ChangeMark::Unchanged);

    // A list of one format can't change its order, whatever is chosen.
    FormatTable single;
    single.formatCount = 1;
    t.face.press({"t", "y"});
    EXPECT_EQ(sortFormats(t.app, single), ActionResult::Cancelled);
}
