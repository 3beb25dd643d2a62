/*
 * Compares the header editor's complete opening screen with a drawn picture, one block of rows for
 * the glyphs and one for the colours, where each letter stands for a cell's colours. The test
 * stores two headers, opens the editor without any scripted key and examines the last screen
 * presented before it asked for one. A change to the editor's layout, wording or colours therefore
 * has to be made in both blocks.
 */
#include <gtest/gtest.h>

#include "printer/header_editor.h"
#include "printing/page_header.h"
#include "support/screen_picture.h"
#include "support/test_app.h"

// Whole screens as the teacher sees them: every cell's glyph and colours.

TEST(WholeScreen, HeaderEditorOnTheActiveHeader) {
    TestApp t;
    // The first record is the active header, so this text appears in the edit field under the
    // "ACTIVE HEADER" label.
    std::string active = "Mrs. Brown  Grade 5";
    // Stays off the screen, since the editor opens on slot 1; it shows only in the count.
    std::string other = "@DATE----|  Quiz";
    // Both texts are filled to the full 70 columns because records follow each other without a
    // separator; a shorter first one would shift the second.
    active.resize(70, ' ');
    other.resize(70, ' ');
    // Two stored records plus the spare slot make the "1  of  3" in the picture.
    writeFileBytes(t.dir / "SUMWELL3.HDR", active + other);
    // With no keys scripted, the editor throws at its first request for one. The exception is thus
    // the expected way out, and the screen stays as it was while waiting for input.
    EXPECT_THROW(editHeaders(t.app, sampleHeadingPrinter(t.app)), KeyScriptExhausted);
    // clang-format off
    EXPECT_TRUE(showsPicture(t.face.lastPresented(), ScreenPicture{
        {
            "",
            "",
            "",
            "                     ┌─────── Edit/Create Header ───────┐",
            "                     │  ↑↓    - scroll thru headers     │█",
            "                     │  F1    - put date at left end    │█",
            "                     │  F2    - put date at right end   │█",
            "                     │  F3    - print displayed header  │█",
            "                     │  F4    - erase all headers       │█",
            "                     │  F5    - make header active      │█",
            "                     │  Enter - save changes            │█",
            "                     │  Esc   - exit                    │█",
            "                     └──────────────────────────────────┘█",
            "                       ███████████████████████████████████",
            "",
            "",
            "                                 ACTIVE HEADER",
            "    <Mrs. Brown  Grade 5                                                   >",
            "     |   |    |    |    |    |    |    |    |    |    |    |    |    |    |",
            "     1   5   10   15   20   25   30   35   40   45   50   55   60   65   70",
            "",
            "                                   1  of  3",
            "",
            "",
            " EDIT KEYS:  Lt-Rt Arrow | Del | BckSpace | Ctrl-BckSpace | Home | End | Enter",
        },
        {
            "k",
            "k",
            "kkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwffffffffffffffffffffffffffffffffffffwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwfppcccccccccccccccccccccccccccpppppfwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwfppccccccccccccccccccccccccccccppppfwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwfppcccccccccccccccccccccccccccccpppfwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwfppccccccccccccccccccccccccccccccppfwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwfppcccccccccccccccccccccccccpppppppfwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwfppccccccccccccccccccccccccccppppppfwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwfppccccccccccccccccccccppppppppppppfwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwfppcccccccccccccpppppppppppppppppppfwwwwwwwwwwwwwwwwwwk",
            "kkkwwwwwwwwwwwwwwwwwwffffffffffffffffffffffffffffffffffffwwwwwwwwwwwwwwwwwwk",
            "kkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk",
            "k",
            "k",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwk",
            "kkkkWccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccWk",
            "kkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRk",
            "kkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRk",
            "k",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwk",
            "k",
            "k",
            "rrrrrrrrrrrrW",
        },
    }));
    // clang-format on
}
