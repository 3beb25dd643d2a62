#include "shell/platform/terminal_keys.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <set>
#include <string>

namespace {

std::string shown(const Key& key) {
    std::string out;
    for (char c : key) out += std::to_string(static_cast<unsigned char>(c)) + " ";
    return out.empty() ? "(none)" : out;
}

struct Reading {
    bool isKeyCode;
    std::uint32_t value;
    Key expected;
};

TEST(TerminalKeys, TranslatesCharactersAndKeyCodes) {
    const Reading cases[] = {
        {false, '\r', keys::Enter},
        {false, '\n', keys::Enter},
        {true, KEY_ENTER, keys::Enter},
        {false, 27, keys::Esc},
        // Backspace sends 127 or terminfo's kbs; Ctrl-Backspace sends Ctrl-H.
        {false, 127, keys::Backspace},
        {true, KEY_BACKSPACE, keys::Backspace},
        {false, 8, keys::CtrlBackspace},
        {true, terminalcode::CtrlBackspace, keys::CtrlBackspace},
        {false, 'a', "a"},
        {false, 'Y', "Y"},
        {false, ' ', " "},
        {false, '~', "~"},
        {false, '\t', "\t"},
        {true, KEY_UP, keys::Up},
        {true, KEY_DOWN, keys::Down},
        {true, KEY_LEFT, keys::Left},
        {true, KEY_RIGHT, keys::Right},
        {true, KEY_HOME, keys::Home},
        {true, KEY_END, keys::End},
        {true, KEY_PPAGE, keys::PgUp},
        {true, KEY_NPAGE, keys::PgDn},
        {true, KEY_DC, keys::Del},
        {true, KEY_F(1), keys::F1},
        {true, KEY_F(5), keys::F5},
        {true, KEY_F(10), keys::F10},
        // The keypad's corners with Num Lock off
        {true, KEY_A1, keys::Home},
        {true, KEY_A3, keys::PgUp},
        {true, KEY_C1, keys::End},
        {true, KEY_C3, keys::PgDn},
        // Keys the program does not know are dropped.
        {false, 0, {}},
        {false, 1, {}},
        {false, 0xE9, {}},
        {true, KEY_F(11), {}},
        {true, KEY_IC, {}},
        {true, KEY_MOUSE, {}},
        // A character and a key code with the same number are different things.
        {true, 'A', {}},
        {false, KEY_LEFT, {}},
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(std::string(c.isKeyCode ? "key code " : "character ") +
                     std::to_string(c.value));
        Key key = translateTerminalKey(c.isKeyCode, c.value);
        EXPECT_EQ(key, c.expected) << "got " << shown(key);
    }
}

TEST(TerminalKeys, ExtraSequencesAreEscapeSequencesOfProgramKeys) {
    std::set<std::string> seen;
    for (const ExtraKeySequence& extra : extraKeySequences()) {
        SCOPED_TRACE(extra.bytes + 1);
        std::string bytes = extra.bytes;
        EXPECT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes[0], '\033');
        EXPECT_TRUE(seen.insert(bytes).second) << "defined twice";
        EXPECT_FALSE(translateTerminalKey(true, static_cast<std::uint32_t>(extra.keyCode)).empty());
    }
}

TEST(TerminalKeys, CommonSequencesBecomeTheirKeys) {
    auto keyFor = [](std::string_view bytes) {
        for (const ExtraKeySequence& extra : extraKeySequences())
            if (bytes == extra.bytes)
                return translateTerminalKey(true, static_cast<std::uint32_t>(extra.keyCode));
        return Key{};
    };
    EXPECT_EQ(keyFor("\033OP"), keys::F1);
    EXPECT_EQ(keyFor("\033OS"), keys::F4);
    EXPECT_EQ(keyFor("\033[11~"), keys::F1);
    EXPECT_EQ(keyFor("\033[[E"), keys::F5);
    EXPECT_EQ(keyFor("\033[21~"), keys::F10);
    EXPECT_EQ(keyFor("\033[1~"), keys::Home);
    EXPECT_EQ(keyFor("\033[4~"), keys::End);
    EXPECT_EQ(keyFor("\033[7~"), keys::Home);
    EXPECT_EQ(keyFor("\033[8~"), keys::End);
    EXPECT_EQ(keyFor("\033[C"), keys::Right);
    EXPECT_EQ(keyFor("\033[27;5;127~"), keys::CtrlBackspace);
    EXPECT_EQ(keyFor("\033[127;5u"), keys::CtrlBackspace);
}

}  // namespace

namespace {

// What a terminal whose description sends kcuu1 as "\033OA" and kbs as ^H
// (as screen's does) turns into keys, byte string by byte string.
TEST(TerminalKeys, DecodesWhatTheTerminalSends) {
    KeySequences sequences({{"\033OA", KEY_UP}, {"\b", KEY_BACKSPACE}, {"\033[5~", KEY_PPAGE}});
    struct Case {
        std::string bytes;
        bool final;
        Key key;
        std::size_t length;
        bool incomplete;
    };
    const Case cases[] = {
        {"\033OA", false, keys::Up, 3, false},
        {"\033OAx", false, keys::Up, 3, false},  // the next key stays
        {"\033[A", false, keys::Up, 3, false},   // an extra sequence
        {"\033[5~", false, keys::PgUp, 4, false},
        {"\b", false, keys::Backspace, 1, false},  // the description's kbs
        {"\177", false, keys::Backspace, 1, false},
        {"\033", false, {}, 0, true},  // may be the start of a key string
        {"\033[", false, {}, 0, true},
        {"\033", true, keys::Esc, 1, false},  // nothing more came
        {"\033\033", false, keys::Esc, 1, false},
        {"\033[99~", false, {}, 5, false},  // unknown: read away, no Esc
        {"\033[99", false, {}, 0, true},    // its rest would be taken for keys
        {"\033[99", true, {}, 4, false},
        {"\033x", false, {}, 2, false},  // Alt-x
        {"\033O", true, {}, 2, false},
        {"a", false, "a", 1, false},
        {"\xc3\xa9", false, {}, 1, false},  // a byte of a UTF-8 letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        DecodedKey decoded = decodeKey(sequences, c.bytes, c.final);
        EXPECT_EQ(shown(decoded.key), shown(c.key));
        EXPECT_EQ(decoded.length, c.length);
        EXPECT_EQ(decoded.incomplete, c.incomplete);
        EXPECT_FALSE(decoded.suspend);
    }
    EXPECT_TRUE(decodeKey(sequences, "\x1a", false).suspend);
}

}  // namespace
