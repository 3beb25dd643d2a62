/*
 * Turns bytes into text that shows control characters instead of obeying them. visibleCp437 goes
 * byte by byte, while visibleText decodes UTF-8 and copies whole sequences of other characters
 * unchanged; both write control bytes through the same caret form.
 */
#include "shell/base/visible_text.h"

#include <algorithm>

#include "shell/base/cp437.h"
#include "shell/base/utf8_text.h"

namespace {

bool isControl(unsigned char byte) {
    return byte < 32 || byte == 127;
}

// ^@ to ^_ and ^? as a terminal lists them.
void appendCaret(std::string& out, unsigned char byte) {
    out += '^';
    // Flipping bit 6 turns 27 into "[" and 127 into "?".
    out += static_cast<char>(byte ^ 0x40);
}

// The 8-bit form of a byte: M- and the byte 128 lower, shown the same way.
void appendMeta(std::string& out, unsigned char byte) {
    out += "M-";
    // 0x9B without its top bit is 27, so it comes out as M-^[.
    auto low = static_cast<unsigned char>(byte & 0x7F);
    if (isControl(low))
        appendCaret(out, low);
    else
        out += static_cast<char>(low);
}

}  // namespace

std::string visibleCp437(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (isControl(byte))
            appendCaret(out, byte);
        else
            out += cp437ToUtf8(std::string_view(&c, 1));
    }
    return out;
}

std::string visibleText(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        auto byte = static_cast<unsigned char>(text.front());
        char32_t codePoint = 0;
        std::size_t length = utf8Sequence(text, codePoint);
        if (byte < 0x80 && isControl(byte))
            appendCaret(out, byte);
        else if (length == 0)
            appendMeta(out, byte);
        else if (length == 2 && codePoint < 0xA0)  // the C1 controls, U+0080 to U+009F
            appendMeta(out, static_cast<unsigned char>(codePoint));
        else
            out.append(text.substr(0, length));
        // A broken sequence has length 0; dropping one byte keeps the loop moving and lets
        // decoding resume at the next byte.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return out;
}
