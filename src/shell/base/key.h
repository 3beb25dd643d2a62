#pragma once
// One keystroke as the program sees it: a single byte for an ordinary key, or
// byte 0 followed by the PC scan code for an extended key.
#include <cstdint>
#include <string>

#include "shell/base/ascii_case.h"

using Key = std::string;

inline Key extendedKey(std::uint8_t scanCode) {
    return Key{'\0', static_cast<char>(scanCode)};
}

namespace keys {
inline const Key Enter = "\r";
inline const Key Esc = "\x1b";
inline const Key Backspace = "\b";
inline const Key CtrlBackspace = "\x7f";
inline const Key Up = extendedKey(72);
inline const Key Down = extendedKey(80);
inline const Key Left = extendedKey(75);
inline const Key Right = extendedKey(77);
inline const Key Home = extendedKey(71);
inline const Key End = extendedKey(79);
inline const Key PgUp = extendedKey(73);
inline const Key PgDn = extendedKey(81);
inline const Key Del = extendedKey(83);
inline const Key F1 = extendedKey(59);
inline const Key F2 = extendedKey(60);
inline const Key F3 = extendedKey(61);
inline const Key F4 = extendedKey(62);
inline const Key F5 = extendedKey(63);
inline const Key F6 = extendedKey(64);
inline const Key F7 = extendedKey(65);
inline const Key F8 = extendedKey(66);
inline const Key F9 = extendedKey(67);
inline const Key F10 = extendedKey(68);
}  // namespace keys

inline bool isExtended(const Key& key) {
    return key.size() == 2 && key[0] == '\0';
}

// The code of the key's last character (27 for Esc, 75 for Left, ...), as the
// menus hand it back.
inline int lastCharCode(const Key& key) {
    return key.empty() ? 0 : static_cast<unsigned char>(key.back());
}

// Letters are compared in upper case throughout the program.
inline Key upperKey(Key key) {
    if (key.size() == 1) key[0] = asciiUpper(key[0]);
    return key;
}
