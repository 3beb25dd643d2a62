#pragma once
// UTF-8 as the shell hands it on and as teachers' own text files hold it:
// taken apart one whole, shortest sequence at a time, so that a broken or
// overlong sequence is told from a character.
#include <cstddef>
#include <string_view>

// The length of the sequence that starts `text` (not empty) and its code
// point; 0 when no whole, shortest sequence of a code point starts it.
std::size_t utf8Sequence(std::string_view text, char32_t& codePoint);

// C0 controls, DEL and the C1 controls U+0080 to U+009F: characters that
// move a terminal's cursor or a printer's head rather than show.
inline bool isControlCharacter(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

// Whether `text` is whole UTF-8 sequences of no control character.
bool isPrintableUtf8(std::string_view text);
