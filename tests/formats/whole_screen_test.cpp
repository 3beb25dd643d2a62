/*
 * Compares a complete browser screen with a picture of it, 25 rows of glyphs followed by 25 rows
 * of colour letters. The formats file is written first; the browser loads it, draws its first page
 * and then finds no scripted key, so that page is the last one presented. A change to the box, its
 * shadow, the key help or the colours has to be made in the picture as well.
 */
#include <gtest/gtest.h>

#include "formats/format_record.h"
#include "formats/formats_browser.h"
#include "support/screen_picture.h"
#include "support/test_app.h"

// Whole screens as the teacher sees them: every cell's glyph and colours.

TEST(WholeScreen, FirstBrowserPageOfTwo) {
    TestApp t;
    std::string bytes;
    // Fourteen formats at ten to a page give two pages, hence "1 of 2" in the bottom border. Weeks
    // 11 to 14 are left for the second page.
    for (int i = 1; i <= 14; ++i) {
        FormatRecord record;
        record.setName("Week " + std::to_string(i));
        // Weeks 3, 6 and 9 become divisions and show D. For i = 10 the remainder is 1, so the last
        // row shows A.
        WorksheetFormat format =
            newWorksheetFormat(i % 3 != 0 ? Operation::Addition : Operation::Division);
        // These two settings do not appear in the picture, since the list shows only name and
        // type.
        format.problemsAcross = 4;
        format.problemsDown = 5;
        storeSettings(record, format);
        // The order in the file is the order of the rows on the page.
        bytes += record.bytes();
    }
    writeFileBytes(t.dir / "SUMWELL3.DAT", bytes);
    FormatTable table;
    // The throw shows that the browser was waiting for a key. Week 1 is marked at that point,
    // which is why its row has a colour letter of its own, r.
    EXPECT_THROW(browseFormats(t.app, table), KeyScriptExhausted);
    // clang-format off
    EXPECT_TRUE(showsPicture(t.face.lastPresented(), ScreenPicture{
        {
            "",
            "",
            "",
            "                                    ┌─Name───────────────Type─┐",
            "                                    │ Week 1                A │█",
            "                                    │ Week 2                A │█",
            "                                    │ Week 3                D │█",
            "                                    │ Week 4                A │█",
            "                                    │ Week 5                A │█",
            "                                    │ Week 6                D │█",
            "                                    │ Week 7                A │█",
            "                                    │ Week 8                A │█",
            "                                    │ Week 9                D │█",
            "                                    │ Week 10               A │█",
            "                                    └─ Pg ↓↑ ──────── 1 of 2 ─┘█",
            "                                      ██████████████████████████",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "   <Esc> - exit           Arrow keys (↓ ↑) to move           <Enter> - select",
        },
        {
            "k",
            "k",
            "k",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfffffffffffffffffffffffffffk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfprrrrrrrrrrrrrrrrrrrrrrrpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfpcccccccccccccccccccccccpfwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfffffffffffffffffffffffffffwk",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwk",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "k",
            "W",
        },
    }));
    // clang-format on
}
