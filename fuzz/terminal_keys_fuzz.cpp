// What the terminal sends, read into keys the way the terminal face reads it:
// in pieces as they arrive, waiting for the rest while the input holds only
// the start of a key string, and taking what is left as it is once nothing
// more comes. Every reading must take at least one byte and give no key or
// one of the program's keys, and the keys must be the same however the
// bytes were cut into pieces, since the rest of a sequence comes at once.
//
// The input: the first byte picks the terminal description (none, one like
// xterm's, or key strings from the input itself) and the size of the pieces;
// the rest is what the terminal sends.
#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.h"
#include "shell/base/key.h"
#include "shell/platform/terminal_keys.h"

namespace {

std::vector<KeyString> xtermLikeKeys() {
    return {{"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},   {"\033OD", KEY_LEFT},
            {"\033OC", KEY_RIGHT},   {"\033OH", KEY_HOME},   {"\033OF", KEY_END},
            {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE}, {"\033[3~", KEY_DC},
            {"\177", KEY_BACKSPACE}, {"\033[15~", KEY_F(5)}, {"\033OP", KEY_F(1)},
            {"\033[24~", KEY_F(12)}, {"\033[1;2A", KEY_SR},  {"\033OM", KEY_ENTER}};
}

// Up to eight key strings of up to eight bytes, each after its length byte,
// standing for the key codes the decoder knows and for some it does not.
std::vector<KeyString> keysFromInput(std::string_view& input) {
    static constexpr int codes[] = {KEY_UP,        KEY_HOME,  KEY_F(1), KEY_F(10),
                                    KEY_BACKSPACE, KEY_ENTER, KEY_DC,   KEY_F(12)};
    std::vector<KeyString> keys;
    int count = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 9;
    input.remove_prefix(input.empty() ? 0 : 1);
    for (int i = 0; i < count && !input.empty(); ++i) {
        std::size_t length =
            std::min<std::size_t>(static_cast<unsigned char>(input[0]) % 9, input.size() - 1);
        keys.push_back({std::string(input.substr(1, length)), codes[i]});
        input.remove_prefix(1 + length);
    }
    return keys;
}

bool isProgramKey(const Key& key) {
    static const Key extended[] = {keys::Up,  keys::Down, keys::Left, keys::Right, keys::Home,
                                   keys::End, keys::PgUp, keys::PgDn, keys::Del,   keys::F1,
                                   keys::F2,  keys::F3,   keys::F4,   keys::F5,    keys::F6,
                                   keys::F7,  keys::F8,   keys::F9,   keys::F10};
    if (key.size() == 1) {
        auto byte = static_cast<unsigned char>(key[0]);
        return (byte >= 32 && byte < 127) || key == keys::Enter || key == keys::Esc ||
               key == keys::Backspace || key == keys::CtrlBackspace || key == "\t";
    }
    return std::find(std::begin(extended), std::end(extended), key) != std::end(extended);
}

// Takes keys from `input` until it runs out or holds only the start of a
// key string; with `final`, nothing more will come.
void takeKeys(const KeySequences& sequences, std::string& input, bool final,
              std::vector<Key>& taken) {
    while (!input.empty()) {
        DecodedKey decoded = decodeKey(sequences, input, final);
        if (decoded.incomplete) {
            if (final || decoded.length != 0) std::abort();
            return;
        }
        // No progress would be a face that waits for ever.
        if (decoded.length == 0 || decoded.length > input.size()) std::abort();
        if (!decoded.key.empty() && !isProgramKey(decoded.key)) std::abort();
        if (decoded.suspend && (!decoded.key.empty() || input[0] != 26)) std::abort();
        input.erase(0, decoded.length);
        if (decoded.suspend) taken.emplace_back("suspend");
        if (!decoded.key.empty()) taken.push_back(decoded.key);
    }
}

std::vector<Key> keysInPieces(const KeySequences& sequences, std::string_view sent,
                              std::size_t piece) {
    std::vector<Key> taken;
    std::string input;
    do {
        std::size_t now = std::min(piece, sent.size());
        input.append(sent.substr(0, now));
        sent.remove_prefix(now);
        takeKeys(sequences, input, sent.empty(), taken);
    } while (!sent.empty());
    if (!input.empty()) std::abort();
    return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    auto choice = static_cast<unsigned char>(input[0]);
    input.remove_prefix(1);
    std::vector<KeyString> described;
    if (choice % 3 == 1) described = xtermLikeKeys();
    if (choice % 3 == 2) described = keysFromInput(input);
    KeySequences sequences(described);
    std::size_t piece = 1 + choice / 3 % 8;
    if (keysInPieces(sequences, input, input.size() + 1) != keysInPieces(sequences, input, piece))
        std::abort();
    return 0;
}
