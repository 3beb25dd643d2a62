#include "shell/platform/terminal_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <array>
#include <utility>

namespace {

const std::array ExtraSequences{
    // xterm and VT100 application keypad forms
    ExtraKeySequence{"\033OP", KEY_F(1)},
    ExtraKeySequence{"\033OQ", KEY_F(2)},
    ExtraKeySequence{"\033OR", KEY_F(3)},
    ExtraKeySequence{"\033OS", KEY_F(4)},
    ExtraKeySequence{"\033OH", KEY_HOME},
    ExtraKeySequence{"\033OF", KEY_END},
    ExtraKeySequence{"\033OA", KEY_UP},
    ExtraKeySequence{"\033OB", KEY_DOWN},
    ExtraKeySequence{"\033OC", KEY_RIGHT},
    ExtraKeySequence{"\033OD", KEY_LEFT},
    // normal cursor mode, for terminals that ignore the keypad switch
    ExtraKeySequence{"\033[A", KEY_UP},
    ExtraKeySequence{"\033[B", KEY_DOWN},
    ExtraKeySequence{"\033[C", KEY_RIGHT},
    ExtraKeySequence{"\033[D", KEY_LEFT},
    ExtraKeySequence{"\033[H", KEY_HOME},
    ExtraKeySequence{"\033[F", KEY_END},
    // VT220 editing keys; rxvt's Home and End
    ExtraKeySequence{"\033[1~", KEY_HOME},
    ExtraKeySequence{"\033[4~", KEY_END},
    ExtraKeySequence{"\033[7~", KEY_HOME},
    ExtraKeySequence{"\033[8~", KEY_END},
    ExtraKeySequence{"\033[3~", KEY_DC},
    ExtraKeySequence{"\033[5~", KEY_PPAGE},
    ExtraKeySequence{"\033[6~", KEY_NPAGE},
    // rxvt and old xterm F1-F4; the Linux console's F1-F5
    ExtraKeySequence{"\033[11~", KEY_F(1)},
    ExtraKeySequence{"\033[12~", KEY_F(2)},
    ExtraKeySequence{"\033[13~", KEY_F(3)},
    ExtraKeySequence{"\033[14~", KEY_F(4)},
    ExtraKeySequence{"\033[[A", KEY_F(1)},
    ExtraKeySequence{"\033[[B", KEY_F(2)},
    ExtraKeySequence{"\033[[C", KEY_F(3)},
    ExtraKeySequence{"\033[[D", KEY_F(4)},
    ExtraKeySequence{"\033[[E", KEY_F(5)},
    ExtraKeySequence{"\033[15~", KEY_F(5)},
    ExtraKeySequence{"\033[17~", KEY_F(6)},
    ExtraKeySequence{"\033[18~", KEY_F(7)},
    ExtraKeySequence{"\033[19~", KEY_F(8)},
    ExtraKeySequence{"\033[20~", KEY_F(9)},
    ExtraKeySequence{"\033[21~", KEY_F(10)},
    // Ctrl-Backspace with xterm's modifyOtherKeys and the CSI u encoding
    ExtraKeySequence{"\033[27;5;127~", terminalcode::CtrlBackspace},
    ExtraKeySequence{"\033[27;5;8~", terminalcode::CtrlBackspace},
    ExtraKeySequence{"\033[127;5u", terminalcode::CtrlBackspace},
    ExtraKeySequence{"\033[8;5u", terminalcode::CtrlBackspace},
};

// Several codes may lead to one key: the keypad corners and the Find and Select keys count as
// Home, End, PgUp and PgDn. A code without an entry gives an empty key.
const std::pair<int, Key> keyCodes[] = {
    {KEY_UP, keys::Up},
    {KEY_DOWN, keys::Down},
    {KEY_LEFT, keys::Left},
    {KEY_RIGHT, keys::Right},
    {KEY_HOME, keys::Home},
    {KEY_FIND, keys::Home},
    {KEY_A1, keys::Home},
    {KEY_END, keys::End},
    {KEY_SELECT, keys::End},
    {KEY_C1, keys::End},
    {KEY_PPAGE, keys::PgUp},
    {KEY_A3, keys::PgUp},
    {KEY_NPAGE, keys::PgDn},
    {KEY_C3, keys::PgDn},
    {KEY_DC, keys::Del},
    {KEY_F(1), keys::F1},
    {KEY_F(2), keys::F2},
    {KEY_F(3), keys::F3},
    {KEY_F(4), keys::F4},
    {KEY_F(5), keys::F5},
    {KEY_F(6), keys::F6},
    {KEY_F(7), keys::F7},
    {KEY_F(8), keys::F8},
    {KEY_F(9), keys::F9},
    {KEY_F(10), keys::F10},
    {KEY_ENTER, keys::Enter},
    {KEY_BACKSPACE, keys::Backspace},
    {terminalcode::CtrlBackspace, keys::CtrlBackspace},
};

Key translateCharacter(std::uint32_t ch) {
    switch (ch) {
        case '\r':
        case '\n':
            return keys::Enter;
        case 127:
            return keys::Backspace;
        // decodeKey gets here with byte 8 only when no key string claims it. Where the
        // description's kbs is that byte, the match comes first and the key is Backspace.
        case 8:
            return keys::CtrlBackspace;
        case 27:
            return keys::Esc;
        case '\t':
            return Key(1, '\t');
        default:
            break;
    }
    // Other control bytes and those from 128 up give an empty key, so a UTF-8 letter is dropped
    // byte by byte.
    if (ch >= 32 && ch < 127) return Key(1, static_cast<char>(ch));
    return {};
}

}  // namespace

std::span<const ExtraKeySequence> extraKeySequences() {
    return ExtraSequences;
}

Key translateTerminalKey(bool isKeyCode, std::uint32_t value) {
    if (!isKeyCode) return translateCharacter(value);
    for (const auto& [code, key] : keyCodes)
        if (static_cast<std::uint32_t>(code) == value) return key;
    return {};
}

KeySequences::KeySequences(const std::vector<KeyString>& described) : sequences_(described) {
    for (const ExtraKeySequence& extra : ExtraSequences) {
        bool known = false;
        // If the description already has these bytes, its key code stands and the built-in one is
        // left out.
        for (const KeyString& s : described) known = known || s.bytes == extra.bytes;
        if (!known) sequences_.push_back({extra.bytes, extra.keyCode});
    }
}

KeySequences::Match KeySequences::match(std::string_view input, bool final) const {
    Match best;
    for (const KeyString& s : sequences_) {
        std::string_view bytes = s.bytes;
        if (bytes.size() <= input.size()) {
            // Only a longer string replaces the best so far, so of two equally long the earlier
            // one in the list is kept.
            if (bytes.size() > best.length && input.substr(0, bytes.size()) == bytes)
                best = {bytes.size(), s.keyCode, best.incomplete};
        } else if (!final && bytes.substr(0, input.size()) == input) {
            // The input is the start of a longer string: "\033[1" could still become "\033[1~"
            // (Home) or "\033[15~" (F5). This is noted even when a shorter string has already
            // matched in full.
            best.incomplete = true;
        }
    }
    return best;
}

namespace {

constexpr char SuspendByte = 26;
constexpr char EscByte = 27;
// How far an unknown escape sequence is read before giving up on its end.
constexpr std::size_t LongestSequence = 32;

// An Esc that starts no key string the terminal knows. Whatever came with it
// (an Alt combination, a sequence no description has) is no key of the
// program and is read away; an Esc alone, or one followed by another Esc, is
// the Esc key. A sequence that the input ends in the middle of is waited
// for, unless the input is `final`: its rest would be taken for keys.
DecodedKey escapeOrUnknownSequence(std::string_view input, bool final) {
    if (input.size() == 1 || input[1] == EscByte) return {keys::Esc, 1};
    std::size_t length = 2;
    if (input[1] == '[') {
        // Parameters and intermediates up to the final byte.
        bool ended = false;
        for (std::size_t i = 0; i < LongestSequence && length < input.size() && !ended; ++i) {
            auto byte = static_cast<unsigned char>(input[length++]);
            ended = byte < 0x20 || byte > 0x3F;
        }
        if (!ended && !final && length - 2 < LongestSequence) return {Key{}, 0, true};
    } else if (input[1] == 'O' && input.size() > 2) {
        length = 3;
    }
    return {Key{}, length};
}

}  // namespace

DecodedKey decodeKey(const KeySequences& sequences, std::string_view input, bool final) {
    if (input.empty()) return {};
    KeySequences::Match match = sequences.match(input, final);
    if (match.incomplete) return {Key{}, 0, true};
    if (match.length > 0)
        return {translateTerminalKey(true, static_cast<std::uint32_t>(match.keyCode)),
                match.length};
    if (input[0] == SuspendByte) return {Key{}, 1, false, true};
    if (input[0] == EscByte) return escapeOrUnknownSequence(input, final);
    return {translateTerminalKey(false, static_cast<unsigned char>(input[0])), 1};
}
