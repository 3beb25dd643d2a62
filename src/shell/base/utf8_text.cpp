/*
 * Decodes UTF-8 one sequence at a time; isPrintableUtf8 steps through the text by the lengths
 * utf8Sequence returns and stops at the first 0 or control character.
 */
#include "shell/base/utf8_text.h"

std::size_t utf8Sequence(std::string_view text, char32_t& codePoint) {
    auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead >= 0xF8 || text.size() < length) return 0;
    // For length 3 the mask is 0x0F, so lead E2 leaves 2.
    codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Least code point for each length: C0 80 decodes to 0, below 0x80, and is refused.
    constexpr char32_t Shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return codePoint >= Shortest[length] && codePoint <= 0x10FFFF ? length : 0;
}

bool isPrintableUtf8(std::string_view text) {
    while (!text.empty()) {
        char32_t codePoint = 0;
        std::size_t length = utf8Sequence(text, codePoint);
        if (length == 0 || isControlCharacter(codePoint)) return false;
        text.remove_prefix(length);
    }
    return true;
}
