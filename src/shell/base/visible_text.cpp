#include "shell/base/visible_text.h"

#include <algorithm>

#include "shell/base/cp437.h"

namespace {

bool isControl(unsigned char byte) {
    return byte < 32 || byte == 127;
}

// ^@ to ^_ and ^? as a terminal lists them.
void appendCaret(std::string& out, unsigned char byte) {
    out += '^';
    out += static_cast<char>(byte ^ 0x40);
}

// The 8-bit form of a byte: M- and the byte 128 lower, shown the same way.
void appendMeta(std::string& out, unsigned char byte) {
    out += "M-";
    auto low = static_cast<unsigned char>(byte & 0x7F);
    if (isControl(low))
        appendCaret(out, low);
    else
        out += static_cast<char>(low);
}

// The length of the UTF-8 sequence that starts `text` and its code point; 0
// when it starts with no whole, shortest sequence.
std::size_t sequenceLength(std::string_view text, char32_t& codePoint) {
    auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead >= 0xF8 || text.size() < length) return 0;
    codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr char32_t Shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return codePoint >= Shortest[length] && codePoint <= 0x10FFFF ? length : 0;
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
        std::size_t length = byte < 0x80 ? 1 : sequenceLength(text, codePoint);
        if (byte < 0x80 && isControl(byte))
            appendCaret(out, byte);
        else if (length == 0)
            appendMeta(out, byte);
        else if (length == 2 && codePoint < 0xA0)  // the C1 controls, U+0080 to U+009F
            appendMeta(out, static_cast<unsigned char>(codePoint));
        else
            out.append(text.substr(0, length));
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return out;
}
