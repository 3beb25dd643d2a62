/*
 * Compares complete 25-row frames with pictures written out in the source. Each test lets the
 * scripted keys run out, so the program stops while waiting for input and the last presented frame
 * is the one to check. A picture has two lists, the text of the rows and their colours, with one
 * letter for each cell's pair of colours. Text rows leave off trailing blanks, and the last letter
 * of a colour row holds to the right edge, so a single letter can cover a whole row.
 */
#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "printer/printer_function.h"
#include "shell/base/error_numbers.h"
#include "support/screen_picture.h"
#include "support/test_app.h"

// Whole screens as the teacher sees them: every cell's glyph and colours.

TEST(WholeScreen, MainMenuAtStart) {
    TestApp t;
    // With no keys at all the menu stops at its first wait. In the colour rows "r" marks the
    // highlighted Worksheets in columns 8 to 17, and "c" the rest of the bar.
    EXPECT_THROW(runMainMenu(t.app, {}), KeyScriptExhausted);
    // clang-format off
    EXPECT_TRUE(showsPicture(t.face.lastPresented(), ScreenPicture{
        {
            " March 5 2026                  SUMWELL 3 v2.5                          9:30 am",
            "       Worksheets       Files       Utilitys       Help       Register",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "   <Esc> - exit            Arrow keys (←↓→) to move          <Enter> - select",
        },
        {
            "t",
            "cccccccrrrrrrrrrrc",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "B",
            "W",
        },
    }));
    // clang-format on
}

TEST(WholeScreen, PrinterErrorReportOverTheFunctionList) {
    TestApp t;
    // The file must exist before the call below reads it. Its first line becomes the title in the
    // frame, and each later line gives an entry's name before the first comma.
    writeFileBytes(t.dir / "SUMWELL3.PRN", "Laser\r\nReset,27,64\r\nSet Page,27,38\r\n");
    // The fault is set up before Enter picks Reset, the highlighted entry, so the send fails and
    // the error report appears over the list.
    t.printer.failSend(1, err::PrinterFault);
    t.face.press(keys::Enter);
    // The report is waiting for its answer when the keys run out. On row 25 the 18 cells of "W"
    // are the Esc part and the 19 of "r" the message. The other rows stay "k" outside the list,
    // because the main menu was never drawn here.
    EXPECT_THROW(sendPrinterFunction(t.app, FunctionListPlace::MainMenu), KeyScriptExhausted);
    // clang-format off
    EXPECT_TRUE(showsPicture(t.face.lastPresented(), ScreenPicture{
        {
            "",
            "",
            "",
            "",
            "                                                     ┌──Laser───┐",
            "                                                     │ Reset    │█",
            "                                                     │ Set Page │█",
            "                                                     └──────────┘█",
            "                                                       ███████████",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "   <Esc> - exit    PRINTER NOT READY    correct problem - any key to continue",
        },
        {
            "k",
            "k",
            "k",
            "k",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkffffffffffffk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpxrrrrrrrpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfphcccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkffffffffffffwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwk",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "WWWWWWWWWWWWWWWWWWrrrrrrrrrrrrrrrrrrrW",
        },
    }));
    // clang-format on
}
