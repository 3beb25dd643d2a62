/*
 * Cuts the bytes of a print job into sheets of lines. The whole input is first decoded to code
 * points under one of two readings, never a mix; splitSheets then walks them once and feeds a
 * SheetBuilder, whose finish must come last because it flushes the line and sheet still open.
 * columnsNeeded measures the result.
 */
#include "render/sheet_text.h"

#include <algorithm>

#include "shell/base/cp437.h"

namespace {

constexpr char32_t Esc = 27;
constexpr char32_t FormFeed = 12;
constexpr int TabStop = 8;

// One UTF-8 sequence at `at`, or nothing when the bytes there are not one.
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
    // The last byte of the sequence must exist, or the reads below would leave the view; a failure
    // leaves `at` and `out` untouched.
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= bytes.size()) return false;
    // The longer the sequence, the fewer value bits its lead byte holds: for C3 A9, 0xC3 & 0x1F is
    // 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t value = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xc0) != 0x80) return false;
        value = (value << 6) | (next & 0x3f);
    }
    at += static_cast<std::size_t>(extra) + 1;
    out = value;
    return true;
}

// The code points of UTF-8 text, or nothing when the bytes are plain ASCII or
// not UTF-8: then they are PC characters.
bool readAsUtf8(std::string_view bytes, std::u32string& out) {
    bool beyondAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t c = 0;
        if (!decodeUtf8(bytes, at, c)) return false;
        beyondAscii = beyondAscii || c >= 0x80;
        out += c;
    }
    return beyondAscii;
}

std::u32string decode(std::string_view bytes) {
    std::u32string text;
    if (readAsUtf8(bytes, text)) return text;
    // A failed reading may have left the code points before the bad byte here.
    text.clear();
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        // Control bytes keep their meaning; only printable ones are glyphs.
        text += byte < 32 || byte == 127 ? static_cast<char32_t>(byte) : cp437ToUnicode(byte);
    }
    return text;
}

class SheetBuilder {
  public:
    void character(char32_t c) {
        if (c == '\t') {
            // Adds 1 to 8 blanks: 3 characters grow to 8, and 8 grow to 16.
            line_.append(TabStop - line_.size() % TabStop, U' ');
        } else if (c == Esc) {
            codes_ = true;
        } else if (c >= 32 && c != 127) {
            line_ += c;
        }
    }
    void endLine() {
        if (sheet_.size() == static_cast<std::size_t>(SheetLines)) endSheet();
        // A line of codes still takes up one of the sheet's lines.
        sheet_.push_back(codes_ ? SheetLine() : line_);
        line_.clear();
        codes_ = false;
    }
    void formFeed() {
        if (!line_.empty() || codes_) endLine();
        endSheet();
    }
    std::vector<Sheet> finish() {
        if (!line_.empty() || codes_) endLine();
        endSheet();
        return std::move(sheets_);
    }

  private:
    void endSheet() {
        if (!sheet_.empty()) sheets_.push_back(std::move(sheet_));
        // A moved-from vector has no specified content, so it is emptied before reuse.
        sheet_.clear();
    }
    std::vector<Sheet> sheets_;
    Sheet sheet_;
    SheetLine line_;
    bool codes_ = false;
};

}  // namespace

std::vector<Sheet> splitSheets(std::string_view bytes) {
    SheetBuilder builder;
    std::u32string text = decode(bytes);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == '\n')
            builder.endLine();
        else if (c == FormFeed)
            builder.formFeed();
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        else
            builder.character(c);
    }
    return builder.finish();
}

int columnsNeeded(const std::vector<Sheet>& sheets) {
    std::size_t widest = SheetColumns;
    for (const Sheet& sheet : sheets)
        for (const SheetLine& line : sheet) widest = std::max(widest, line.size());
    return static_cast<int>(widest);
}
