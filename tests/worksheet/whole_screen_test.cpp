/*
 * Plays a scripted teacher through the Addition set-up up to its last prompt, then compares the
 * whole screen last presented with two pictures of 25 rows, one of glyphs and one of colour
 * letters. Row n of both pictures describes the same screen row, so a change of layout has to be
 * made in both. The keys are queued before the set-up starts, in the order of its questions. The
 * script runs out at the prompt on purpose, which hands control back to the test with that screen
 * still standing.
 */
#include <gtest/gtest.h>

#include "support/screen_picture.h"
#include "support/test_app.h"
#include "worksheet/worksheet_setup.h"

// Whole screens as the teacher sees them: every cell's glyph and colours.

TEST(WholeScreen, SetUpFinalPrompt) {
    TestApp t;
    // Both outlets do nothing, because the script stops before a key that would print or save;
    // only the screen matters here.
    SetupOutlets outlets{[](const WorksheetFormat&) {}, [](const WorksheetFormat&, Origin) {}};
    // Top 1, middle 0, bottom 1: the 0 leaves the middle number out, so the ranges table in the
    // picture has only a Top and a Bottom row, each 0 to 9 for its one digit.
    t.face.type("101");                        // digits of top, middle and bottom
    t.face.press({keys::Enter, keys::Enter});  // ranges as offered, confirmed
    // One key for each of the two numbers in use; the absent middle number gets none.
    t.face.type("11");                         // decimal places
    t.face.press(keys::Enter);
    // Each count is ended by its own carriage return. 3 across times 3 down gives the 9 in the
    // lower frame of the page.
    t.face.type("3\r3\r");  // across and down
    t.face.press(keys::Enter);
    // The constructor runs the whole dialogue, so the exception comes from its wait for a key
    // after the last one scripted. The throw alone doesn't prove which question was reached: a
    // step that took one key more or less could throw as well, and only the picture below would
    // show it.
    EXPECT_THROW(WorksheetSetup(t.app, Operation::Addition, outlets), KeyScriptExhausted);
    // clang-format off
    EXPECT_TRUE(showsPicture(t.face.lastPresented(), ScreenPicture{
        {
            "",
            "",
            "",
            "                      ┌────(Number ranges)────┐  ┌───────────────────────────┐",
            "                      │           min   max   │█ │ --                  ----  │█",
            "                      │ Top:      0 - 9       │█ │                           │█",
            "                      │ Bottom:   0 - 9       │█ │                           │█",
            "                      │                       │█ │      +      +      +      │█",
            "                      └───────────────────────┘█ │                           │█",
            "                        ████████████████████████ │                           │█",
            "                                                 │                           │█",
            "                                                 │      +      +      +      │█",
            "                                                 │                           │█",
            "                                                 │                           │█",
            "                                                 │                           │█",
            "                                                 │      +      +      +      │█",
            "                                                 │                           │█",
            "                                                 │                           │█",
            "                                                 └───────────( 9 )───────────┘█",
            "                                                   ████████████████████████████",
            "",
            "",
            "",
            "",
            "   <Esc> - exit        <F10> - save format         <Enter> - print worksheets",
        },
        {
            "k",
            "k",
            "k",
            "kkkkkkkkkkkkkkkkkkkkkkfffffffffffffffffffffffffwwfffffffffffffffffffffffffffffk",
            "kkkkkkkkkkkkkkkkkkkkkkfpppppppppppfffffffffpppfwwfpffffffffffffffffffffffffppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkffffffffffffcccccpppppppfwwfpppppppppppppppppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkffffffffffffcccccpppppppfwwfpppppppppppppfpppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkfpppppppppppppppppppppppfwwfpffffffffffffffffffffppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkfffffffffffffffffffffffffwwfpppppppppppppfpppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwfppcccccccccccfcccccccccccppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwfpppppppppppppfpppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwfpffffffffffffffffffffppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwfpppppppppppppfpppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwfpppppppppppppfpppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwfpppppppppppppfpppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwfpffffffffffffffffffffppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwfpppppppppppppfpppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpppppppppppppppppppppppppppfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfffffffffffffffffffffffffffffwk",
            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk",
            "w",
            "w",
            "w",
            "w",
            "W",
        },
    }));
    // clang-format on
}
