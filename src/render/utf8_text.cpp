/*
 * Steps through UTF-8 by the length utf8Sequence reports, where zero means no valid sequence, and
 * substitutes U+FFFD for what cannot be decoded.
 */
#include "render/utf8_text.h"

#include "shell/base/utf8_text.h"

bool decodeUtf8(std::string_view bytes, std::size_t& at, char32_t& out) {
    if (at >= bytes.size()) return false;
    std::size_t length = utf8Sequence(bytes.substr(at), out);
    at += length;
    return length > 0;
}

std::u32string codePointsOf(std::string_view text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        if (decodeUtf8(text, at, c)) {
            points += c;
        } else {
            points += U'\ufffd';
            // A failed decode leaves `at` unmoved, so without this step the loop would never end.
            ++at;
        }
    }
    return points;
}
