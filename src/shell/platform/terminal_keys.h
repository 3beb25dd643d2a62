#pragma once
// The one translation from what curses reads (characters and key codes) to
// the program's keys. Terminals differ in which byte a key sends, so the table
// goes by the key the user pressed: the Backspace key arrives as byte 127 or
// as KEY_BACKSPACE (terminfo's kbs), while Ctrl-Backspace arrives as byte 8
// (Ctrl-H) or as an xterm modified-key sequence.
#include <cstdint>
#include <span>

#include "shell/base/key.h"

// Key codes of our own for sequences curses learns through define_key; high
// enough never to meet the codes curses gives terminfo's extended keys.
namespace terminalcode {
constexpr int CtrlBackspace = 0x7000;
}

// A key sequence that terminfo descriptions often leave out, and the curses
// key code it stands for.
struct ExtraKeySequence {
    const char* bytes;
    int keyCode;
};

// Sequences taught to curses at start-up: the xterm, VT220, rxvt and Linux
// console forms of F1-F10, Home and End, and the modified Ctrl-Backspace.
std::span<const ExtraKeySequence> extraKeySequences();

// The program's key for one reading of get_wch: `isKeyCode` is true when it
// answered KEY_CODE_YES. An empty key for anything the program does not know.
Key translateTerminalKey(bool isKeyCode, std::uint32_t value);
