/*
 * Checks how bytes are made printable before they are shown, and which names count as the
 * program's own files. Both text functions spell control bytes out in caret notation; visibleText
 * keeps valid UTF-8, while visibleCp437 turns upper bytes into glyphs.
 */
#include "shell/base/visible_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "verbs/output_file.h"

namespace {

struct Case {
    std::string why;
    std::string text;
    std::string shown;
};

TEST(VisibleText, ControlCharactersOfAnArgumentAreShownNotSent) {
    // The caret form flips bit 6: 0x1b becomes "[" and 0x7f becomes "?". A byte from 0x80 up
    // outside valid UTF-8 gets "M-" and then its lower seven bits: 0xe2 leaves 0x62, "b".
    const std::vector<Case> cases{
        {"plain text", "Week 3", "Week 3"},
        {"Esc and a clear-screen", "\x1b[2J", "^[[2J"},
        {"a bell, a tab, a line end", "\a\t\n", "^G^I^J"},
        {"delete", "\x7f", "^?"},
        {"UTF-8 letters stay", "Fräulein Müller €", "Fräulein Müller €"},
        {"an 8-bit CSI",
         "\x9b"
         "31m",
         "M-^[31m"},
        {"a C1 control in UTF-8",
         "\xc2\x9b"
         "31m",
         "M-^[31m"},
        {"a cut sequence", "\xe2\x82", "M-bM-^B"},
        {"an overlong slash", "\xc0\xaf", "M-@M-/"},
    };
    for (const Case& c : cases) EXPECT_EQ(visibleText(c.text), c.shown) << c.why;
}

TEST(VisibleText, TheFilesPcCharactersAreTheirGlyphsAndControlBytesShown) {
    EXPECT_EQ(visibleCp437("Fr\x84ulein \xc4\xc4"), "Fräulein ──");
    EXPECT_EQ(visibleCp437("\x1b]0;x\a"), "^[]0;x^G");
    // The explicit length keeps the zero byte, where a plain literal would end.
    EXPECT_EQ(visibleCp437(std::string("a\0b", 3)), "a^@b");
}

TEST(OutputFile, TheProgramsOwnFilesInAnyCaseAndFolder) {
    for (const std::string name :
         {"SUMWELL3.DAT", "sumwell3.hdr", "Sumwell3.Prn", "sumwell3.PRC", "./sumwell3.log",
          "class/SUMWELL3.HLP", "A:sumwell3.pdb", "  SUMWELL3.DAT  ", "sub\\sumwell3.dat"})
        EXPECT_TRUE(namesOwnFile(name)) << name;
    for (const std::string name : {"week.txt", "SUMWELL3.DAT.txt", "SUMWELL3.TXT", "SUMWELL3.DA",
                                   "XSUMWELL3.DAT", "sumwell3.dat/x"})
        EXPECT_FALSE(namesOwnFile(name)) << name;
}

}  // namespace
