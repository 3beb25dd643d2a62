#include "render/utf8_text.h"

bool decodeUtf8(std::string_view bytes, std::size_t& at, char32_t& out) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(at);
    int extra = -1;
    if (lead < 0x80)
        extra = 0;
    else if (lead >= 0xc2 && lead < 0xe0)
        extra = 1;
    else if (lead >= 0xe0 && lead < 0xf0)
        extra = 2;
    else if (lead >= 0xf0 && lead < 0xf5)
        extra = 3;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= bytes.size()) return false;
    char32_t value = extra == 0 ? lead : lead & (0x3fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xc0) != 0x80) return false;
        value = (value << 6) | (next & 0x3fu);
    }
    at += static_cast<std::size_t>(extra) + 1;
    out = value;
    return true;
}

std::u32string codePointsOf(std::string_view text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        if (decodeUtf8(text, at, c)) {
            points += c;
        } else {
            points += U'\ufffd';
            ++at;
        }
    }
    return points;
}
