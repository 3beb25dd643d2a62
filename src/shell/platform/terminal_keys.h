#pragma once
// The one translation from what the terminal sends to the program's keys.
// The program matches the terminal's key strings itself; a key code is
// curses' KEY_* number, used only as a name for one of terminfo's keys.
// Terminals differ in which byte a key sends, so the table goes by the key
// the user pressed: the Backspace key arrives as byte 127 or as terminfo's kbs
// string (KEY_BACKSPACE), while Ctrl-Backspace arrives as byte 8 (Ctrl-H) or
// as an xterm modified-key sequence.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/base/key.h"

// Key codes of our own for keys terminfo has no name for; high enough never
// to meet a KEY_* number.
namespace terminalcode {
constexpr int CtrlBackspace = 0x7000;
}

// A key sequence that terminfo descriptions often leave out, and the key
// code it stands for.
struct ExtraKeySequence {
    const char* bytes;
    int keyCode;
};

// Sequences matched besides the description's own key strings: the xterm,
// VT220, rxvt and Linux console forms of F1-F10, Home and End, and the
// modified Ctrl-Backspace.
std::span<const ExtraKeySequence> extraKeySequences();

// The program's key for a key code (`isKeyCode`) or for a byte the terminal
// sent on its own. An empty key for anything the program does not know.
Key translateTerminalKey(bool isKeyCode, std::uint32_t value);

// A key string of the terminal's description and its key code.
struct KeyString {
    std::string bytes;
    int keyCode;
};

// Every key string the terminal may send: its description's own first, then
// the extra sequences it does not describe.
class KeySequences {
  public:
    explicit KeySequences(const std::vector<KeyString>& described);

    struct Match {
        std::size_t length = 0;  // 0: no key string starts the input
        int keyCode = 0;
        bool incomplete = false;  // more input could make a longer key string
    };
    // The longest key string at the front of `input`; with `final`, the input
    // will not grow, so a partial key string counts as none.
    Match match(std::string_view input, bool final) const;

  private:
    std::vector<KeyString> sequences_;
};

// One reading from the front of what the terminal has sent: the key (empty
// for bytes that are no key of the program), how many bytes it took, and
// whether the bytes so far may still be the start of a key string, so that
// the caller should wait a moment for the rest.
struct DecodedKey {
    Key key;
    std::size_t length = 0;
    bool incomplete = false;
    bool suspend = false;  // Ctrl-Z
};
DecodedKey decodeKey(const KeySequences& sequences, std::string_view input, bool final);
