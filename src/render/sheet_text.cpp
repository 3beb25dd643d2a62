/*
 * Cuts the bytes of a print job into sheets of lines. readSheets has forEachCharacter settle the
 * encoding for the whole input and passes each character to a SheetBuilder, which hands every
 * completed sheet to the sink; splitSheets is the same with a sink that collects them.
 * notTextBecause is a separate check on the raw bytes that readSheets does not make itself.
 */
#include "render/sheet_text.h"

#include <algorithm>
#include <array>

#include "render/utf8_text.h"
#include "shell/base/cp437.h"

namespace {

constexpr char32_t Esc = 27;
constexpr char32_t FormFeed = 12;
constexpr int TabStop = 8;
constexpr char32_t EndOfFileMark = 26;

// Whether the bytes read as UTF-8 throughout and hold a character beyond
// ASCII; otherwise they are PC characters.
bool isUtf8Text(std::string_view bytes) {
    // Where char is signed, bytes from 128 up are negative, so they are compared as unsigned.
    auto beyondAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    auto first = std::find_if(bytes.begin(), bytes.end(), beyondAscii);
    if (first == bytes.end()) return false;
    // What comes before the first such byte is ASCII, so it reads as UTF-8.
    for (std::size_t at = static_cast<std::size_t>(first - bytes.begin()); at < bytes.size();) {
        char32_t c = 0;
        // decodeUtf8 moves `at` past the character, which is why the loop has no step of its own.
        if (!decodeUtf8(bytes, at, c)) return false;
    }
    return true;
}

// What each PC byte stands for: control bytes keep their meaning, only
// printable bytes are glyphs.
const std::array<char32_t, 256>& pcCharacters() {
    // Built on the first call and kept for later ones.
    static const std::array<char32_t, 256> characters = [] {
        std::array<char32_t, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = byte < 32 || byte == 127
                              ? static_cast<char32_t>(byte)
                              : cp437ToUnicode(static_cast<unsigned char>(byte));
        return table;
    }();
    return characters;
}

// Each character of the text in turn.
template <class Visit>
void forEachCharacter(std::string_view bytes, Visit visit) {
    if (isUtf8Text(bytes)) {
        for (std::size_t at = 0; at < bytes.size();) {
            char32_t c = 0;
            decodeUtf8(bytes, at, c);
            visit(c);
        }
        return;
    }
    const std::array<char32_t, 256>& characters = pcCharacters();
    for (char c : bytes) visit(characters[static_cast<unsigned char>(c)]);
}

// Gathers characters into a line and lines into a sheet. It keeps only a reference to the sink,
// which must outlive it, and finish has to come last, or the final line and sheet are never handed
// over.
class SheetBuilder {
  public:
    explicit SheetBuilder(const SheetSink& sink) : sink_(sink) {}
    void character(char32_t c) {
        if (c == '\t') {
            // With 5 columns filled this puts 3 blanks; at a tab stop it puts a full 8.
            put(U' ', TabStop - line_.size() % TabStop);
        } else if (c == Esc) {
            codes_ = true;
        } else if (c >= 32 && c != 127) {
            put(c, 1);
        }
    }
    void endLine() {
        if (sheet_.size() == static_cast<std::size_t>(SheetLines)) endSheet();
        // A line of printer codes still takes its place as an empty line, so the lines below do
        // not move up, and it never counts as cut.
        sheet_.push_back(codes_ ? SheetLine() : line_);
        if (cut_ && !codes_) ++cutLines_;
        line_.clear();
        codes_ = false;
        cut_ = false;
    }
    void formFeed() {
        // A line of codes may have no characters yet, so line_ alone does not tell whether one has
        // been started.
        if (!line_.empty() || codes_) endLine();
        endSheet();
    }
    int finish() {
        if (!line_.empty() || codes_) endLine();
        endSheet();
        return cutLines_;
    }

  private:
    void put(char32_t c, std::size_t count) {
        // put never lets line_ grow beyond SheetColumns, so this unsigned subtraction cannot wrap.
        std::size_t room = static_cast<std::size_t>(SheetColumns) - line_.size();
        cut_ = cut_ || count > room;
        line_.append(std::min(count, room), c);
    }
    void endSheet() {
        // Two form feeds in a row hand over nothing for the second.
        if (!sheet_.empty()) sink_(sheet_);
        sheet_.clear();
    }
    const SheetSink& sink_;
    int cutLines_ = 0;
    Sheet sheet_;
    SheetLine line_;
    bool codes_ = false;
    bool cut_ = false;
};

bool allowedControl(unsigned char byte) {
    return byte == '\t' || byte == '\n' || byte == '\r' || byte == FormFeed || byte == Esc ||
           byte == EndOfFileMark;
}

}  // namespace

int readSheets(std::string_view bytes, const SheetSink& sink) {
    SheetBuilder builder(sink);
    // A carriage return, like every control byte but tab and ESC, prints
    // nothing.
    forEachCharacter(bytes, [&](char32_t c) {
        if (c == '\n')
            builder.endLine();
        else if (c == FormFeed)
            builder.formFeed();
        else
            builder.character(c);
    });
    return builder.finish();
}

SheetText splitSheets(std::string_view bytes) {
    SheetText text;
    // The sheet must be copied, as the builder clears its own after the call.
    text.cutLines = readSheets(bytes, [&](const Sheet& sheet) { text.sheets.push_back(sheet); });
    return text;
}

std::optional<std::string> notTextBecause(std::string_view bytes) {
    if (bytes.empty()) return "the input is empty";
    int number = 1;
    for (std::string_view rest = bytes; !rest.empty(); ++number) {
        std::string_view line = rest.substr(0, rest.find('\n'));
        // The last line may have no line feed, and a view must not be shortened by more than its
        // size.
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        // Looked for before the ESC test, so a NUL is refused even in a line of printer codes.
        if (line.find('\0') != std::string_view::npos)
            return "the input is not text: a NUL byte on line " + std::to_string(number);
        // Printer codes may hold any other byte.
        if (line.find('\x1b') != std::string_view::npos) continue;
        for (char c : line) {
            auto byte = static_cast<unsigned char>(c);
            if ((byte < 32 || byte == 127) && !allowedControl(byte))
                return "the input is not text: control byte " + std::to_string(byte) + " on line " +
                       std::to_string(number);
        }
    }
    return std::nullopt;
}
