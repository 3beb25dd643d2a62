#pragma once
// The PC character set: what each byte looks like on the screen, in Unicode.
#include <string>
#include <string_view>

// Bytes the screens draw with.
namespace cp437 {
constexpr unsigned char Vertical = 179;
constexpr unsigned char TopRight = 191;
constexpr unsigned char BottomLeft = 192;
constexpr unsigned char Horizontal = 196;
constexpr unsigned char BottomRight = 217;
constexpr unsigned char TopLeft = 218;
constexpr unsigned char FullBlock = 219;
constexpr unsigned char TeeRight = 195;  // ├
constexpr unsigned char TeeLeft = 180;   // ┤
constexpr unsigned char ArrowUp = 24;
constexpr unsigned char ArrowDown = 25;
constexpr unsigned char ArrowRight = 26;
constexpr unsigned char ArrowLeft = 27;
constexpr unsigned char Divide = 246;
}  // namespace cp437

// The glyph of one byte: 0 is a blank, 1 to 31 and 127 the PC symbols
// (1 is a smiling face, 26 a right arrow), 128 to 255 the accented letters,
// box drawing, Greek and mathematical signs; 255 a no-break space.
char32_t cp437ToUnicode(unsigned char byte);

// Every byte as its glyph, encoded as UTF-8.
std::string cp437ToUtf8(std::string_view bytes);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// UTF-8 text as PC bytes for a page: each character as the byte whose glyph
// it is, among the printable bytes (32 to 126, 128 to 255); a character the
// set has no such glyph for, or a broken sequence, as `missing`.
std::string utf8ToCp437(std::string_view text, char missing = '?');
