#pragma once
// UTF-8 read one code point at a time: for text files of pages, which may be
// UTF-8, and for the texts of a page document, which always are.
#include <cstddef>
#include <string>
#include <string_view>

// One whole, shortest UTF-8 sequence at `at` (utf8Sequence of shell/base),
// moving `at` past it; false (and `at` left as it was) when the bytes there
// are not one.
bool decodeUtf8(std::string_view bytes, std::size_t& at, char32_t& out);

// Every code point of `text`; a byte that starts no sequence stands for
// U+FFFD, so nothing is lost without a trace.
std::u32string codePointsOf(std::string_view text);
