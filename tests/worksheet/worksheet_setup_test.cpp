#include "worksheet/worksheet_setup.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_app.h"

namespace {

struct SetupRun : TestApp {
    std::vector<WorksheetFormat> saved;
    std::vector<WorksheetFormat> printed;
    SetupOutlets outlets{[this](const WorksheetFormat& f) { saved.push_back(f); },
                         [this](const WorksheetFormat& f, Origin origin) {
                             EXPECT_EQ(origin, 1);
                             printed.push_back(f);
                         }};
    void run(const std::string& op) { WorksheetSetup(app, op, outlets); }
};

TEST(WorksheetSetup, SubtractionFromDigitsToPrintAndSave) {
    SetupRun t;
    t.face.type("22");          // digits of top and bottom
    t.face.press(keys::Enter);  // ranges as offered
    t.face.press(keys::Enter);  // confirm ranges
    t.face.type("21");          // decimal places
    t.face.press(keys::Enter);  // confirm
    t.face.type("5\r6\r");      // across and down
    t.face.press(keys::Enter);  // accept the page
    t.face.press(keys::Enter);  // final prompt: print
    t.face.type("2");           // answer decimals
    t.face.press(keys::Enter);
    t.face.press(keys::F10);  // then save
    t.face.press(keys::Esc);  // and leave
    t.run(operation::Subtraction);

    ASSERT_EQ(t.printed.size(), 1u);
    ASSERT_EQ(t.saved.size(), 1u);
    const WorksheetFormat& f = t.printed[0];
    EXPECT_EQ(f.topDigits, 2);
    EXPECT_EQ(f.bottomDigits, 2);
    EXPECT_EQ(f.topDecimals, 2);
    EXPECT_EQ(f.bottomDecimals, 1);
    EXPECT_EQ(f.problemsAcross, 5);
    EXPECT_EQ(f.problemsDown, 6);
    EXPECT_EQ(f.answerDecimals, 2);
    EXPECT_EQ(f.rangeMax[1], 99);
    EXPECT_EQ(f.rangeMax[3], 99);
    EXPECT_EQ(t.saved[0], f);
}

TEST(WorksheetSetup, DigitsScreenIgnoresOutOfRangeKeysAndEscEndsAtOnce) {
    SetupRun t;
    t.face.type("0x9");  // none of these is a top digit count
    t.face.press(keys::Esc);
    t.run(operation::Addition);
    EXPECT_TRUE(t.saved.empty());
    EXPECT_TRUE(t.printed.empty());
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_NE(t.text(21, 18, 60).find("Number of digits in top number ( 1 to 4 )"),
              std::string::npos);
}

TEST(WorksheetSetup, EscInTheRangesAsksTheDigitsAgain) {
    SetupRun t;
    t.face.type("1x1");       // top 1, no middle number (a non-digit reads as 0), bottom 1
    t.face.press(keys::Esc);  // leave the ranges editor
    t.face.type("1");         // the digits screen asks the top number again
    t.face.press(keys::Esc);
    t.run(operation::Addition);
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_TRUE(t.printed.empty());
    // The ranges table is gone and the sample shows three numbers again.
    EXPECT_NE(t.text(4, 28, 15), "(Number ranges)");
    EXPECT_EQ(t.text(8, 31, 6), "+ dddd");
    EXPECT_EQ(t.text(6, 31, 6), "     d");  // the answered top number, redrawn with 1 digit
}

TEST(WorksheetSetup, VarietyEscAtTheFinalPromptReselectsTheMix) {
    SetupRun t;
    t.face.type("11");
    t.face.press({keys::Enter, keys::Enter});
    t.face.type("11");
    t.face.press(keys::Enter);
    t.face.type("3\r3\r");
    t.face.press(keys::Enter);
    t.face.type("1");         // mix 1
    t.face.press(keys::F10);  // save with mix 1
    t.face.press(keys::Esc);  // reselect
    t.face.type("3");         // mix 3
    t.face.press(keys::F10);
    t.face.press(keys::Esc);
    t.face.press(keys::Esc);  // Esc in the mix menu ends the set-up
    t.run(operation::Variety);
    ASSERT_EQ(t.saved.size(), 2u);
    EXPECT_EQ(t.saved[0].middleDigits, 1);
    EXPECT_EQ(t.saved[1].middleDigits, 3);
    WorksheetFormat first = t.saved[0];
    first.middleDigits = 3;
    EXPECT_EQ(first, t.saved[1]);
}

}  // namespace
