#pragma once
// Upper case as the program compares letters: only a to z change, so the
// CP437 bytes of names and data stay as they are.
#include <string>

constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string asciiUpper(std::string text) {
    for (char& c : text) c = asciiUpper(c);
    return text;
}
