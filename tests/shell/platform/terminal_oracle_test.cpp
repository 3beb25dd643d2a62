// The painter's bytes, and the session's on taking and leaving the terminal,
// run through a terminal emulator apart from ours: after every one of a few
// hundred random screen changes each cell must show the glyph and colours
// the screen buffer holds and the cursor must stand where it says, on the
// real descriptions of common terminals, in a UTF-8 and in the C locale.
#define NCURSES_NOMACROS
#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "shell/base/cp437.h"
#include "shell/base/screen_buffer.h"
#include "shell/platform/emulated_terminal.h"
#include "shell/platform/terminal_capabilities.h"
#include "shell/platform/terminal_cells.h"
#include "shell/platform/terminal_painter.h"
#include "shell/platform/terminal_session.h"
#include "support/character_type_locale.h"

// Last: its capability macros (lines, columns, ...) would clash with other headers.
#include <term.h>

namespace {

constexpr int Rows = ScreenBuffer::Rows;
constexpr int Columns = ScreenBuffer::Columns;
constexpr int Frames = 300;

struct OracleCase {
    const char* description;
    bool utf8;
    bool backColourErase;
    bool colours;
    unsigned seed;
};

void PrintTo(const OracleCase& c, std::ostream* out) {
    *out << c.description << (c.utf8 ? " in UTF-8" : " in the C locale")
         << (c.backColourErase ? ", bce" : ", no bce") << (c.colours ? ", colours" : ", mono")
         << ", seed " << c.seed;
}

std::string caseName(const testing::TestParamInfo<OracleCase>& info) {
    std::string name = info.param.description;
    for (char& c : name)
        if (c == '-') c = '_';
    name += info.param.utf8 ? "_utf8" : "_C";
    name += info.param.backColourErase ? "_bce" : "_no_bce";
    name += info.param.colours ? "_colours" : "_mono";
    return name;
}

// Every description in both locales, with and without background colour
// erase, in colour where the description has colours and without them.
std::vector<OracleCase> allCases() {
    struct Description {
        const char* name;
        bool colours;
    };
    const Description descriptions[] = {
        {"xterm-256color", true}, {"screen", true}, {"screen-256color", true},
        {"tmux-256color", true},  {"linux", true},  {"vt100", false},
        {"vt220", false},
    };
    std::vector<OracleCase> cases;
    for (const Description& d : descriptions)
        for (bool utf8 : {true, false})
            for (bool bce : {true, false})
                for (bool colours : {true, false})
                    if (d.colours || !colours)
                        cases.push_back(
                            {d.name, utf8, bce, colours, static_cast<unsigned>(cases.size() + 1)});
    return cases;
}

// The capabilities of one terminal description read from this machine's
// terminfo; the description stays set up while the test uses it.
class Description {
  public:
    explicit Description(const char* name) {
        int status = 0;
        found_ = setupterm(name, STDOUT_FILENO, &status) == OK;
        if (found_) capabilities = loadTerminalCapabilities();
    }
    ~Description() {
        if (found_) del_curterm(cur_term);
    }
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;
    bool found() const { return found_; }

    TerminalCapabilities capabilities;

  private:
    bool found_ = false;
};

// The VT100's line-drawing set: what its alternate character set shows for
// the characters 0x60 to 0x7e (the emulator draws "less or equal" and
// "greater or equal" in their slanted forms). Others show as themselves.
char32_t lineDrawingGlyph(char ch) {
    static constexpr char32_t set[] = {
        U'\u25C6', U'\u2592', U'\u2409', U'\u240C', U'\u240D', U'\u240A', U'\u00B0', U'\u00B1',
        U'\u2424', U'\u240B', U'\u2518', U'\u2510', U'\u250C', U'\u2514', U'\u253C', U'\u23BA',
        U'\u23BB', U'\u2500', U'\u23BC', U'\u23BD', U'\u251C', U'\u2524', U'\u2534', U'\u252C',
        U'\u2502', U'\u2A7D', U'\u2A7E', U'\u03C0', U'\u2260', U'\u00A3', U'\u00B7',
    };
    auto code = static_cast<unsigned char>(ch);
    return code >= 0x60 && code <= 0x7e ? set[code - 0x60] : char32_t(code);
}

// Whether the locale can send the glyph, one column wide.
bool showsInLocale(char32_t glyph) {
    if (glyph >= 32 && glyph < 127) return true;
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    auto wide = static_cast<wchar_t>(glyph);
    return std::wcrtomb(encoded, wide, &state) != static_cast<std::size_t>(-1) &&
           wcwidth(wide) == 1;
}

// What a terminal in the test's locale shows for each PC byte: the PC glyph
// itself where the locale has it; else its stand-in, a line from the
// terminal's line-drawing set where the description has one, else ASCII.
std::array<char32_t, 256> expectedGlyphs(const TerminalCapabilities& caps,
                                         const std::array<TerminalGlyph, 256>& painted) {
    std::array<char32_t, 256> glyphs{};
    bool canShift = !caps.alternateOn.empty() && !caps.alternateOff.empty();
    for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
        char32_t pc = cp437ToUnicode(static_cast<unsigned char>(byte));
        NarrowGlyph narrow = narrowGlyph(pc);
        char line =
            narrow.lineDrawing ? caps.lineDrawing[static_cast<unsigned char>(narrow.ch)] : 0;
        if (showsInLocale(pc))
            glyphs[byte] = pc;
        else if (!narrow.lineDrawing)
            glyphs[byte] = static_cast<unsigned char>(narrow.ch);
        else if (line != 0 && canShift)
            glyphs[byte] = lineDrawingGlyph(line);
        else  // the ASCII stand-in of a line the terminal cannot draw (terminal_cells_test)
            glyphs[byte] = static_cast<unsigned char>(painted[byte].bytes.at(0));
    }
    return glyphs;
}

// How a cell of the screen buffer must look on the terminal. The colour of
// a blank's foreground and its boldness cannot be seen, so they do not count.
struct ExpectedCell {
    char32_t glyph = U' ';
    bool blank = true;
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
};

// The terminal colours of the PC's (blue 1, cyan 3, red 4, brown 6 swap).
constexpr int TerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

class Expectation {
  public:
    Expectation(bool colours, std::array<char32_t, 256> glyphs)
        : colours_(colours), glyphs_(glyphs) {}

    ExpectedCell of(Cell cell) const {
        ExpectedCell want;
        // The full block is a cell of its colour in every locale.
        bool solid = cell.ch == cp437::FullBlock;
        want.glyph = solid ? U' ' : glyphs_[cell.ch];
        want.blank = want.glyph == U' ';
        int background = solid ? cell.fg : cell.bg;
        if (colours_) {
            want.fg = TerminalColour[cell.fg & 7];
            want.bg = TerminalColour[background & 7];
        } else {
            // Light backgrounds reversed, white text on a coloured one bold too.
            want.reverse = background != 0;
            want.bold = !want.blank && cell.fg == 7 && background != 0 && background != 7;
        }
        return want;
    }

  private:
    bool colours_;
    std::array<char32_t, 256> glyphs_;
};

bool shows(const EmulatedCell& got, const ExpectedCell& want) {
    if (want.blank ? (got.glyph != 0 && got.glyph != U' ') : got.glyph != want.glyph) return false;
    if (got.bg != want.bg || got.reverse != want.reverse) return false;
    return want.blank || (got.fg == want.fg && got.bold == want.bold);
}

std::string describe(char32_t glyph, int fg, int bg, bool bold, bool reverse) {
    char text[80];
    std::snprintf(text, sizeof text, "U+%04X fg %d bg %d%s%s", static_cast<unsigned>(glyph), fg, bg,
                  bold ? " bold" : "", reverse ? " reverse" : "");
    return text;
}

// Bytes as a reader can follow them: escapes and controls spelled out.
std::string readable(const std::string& bytes) {
    std::string out;
    for (char byte : bytes) {
        auto c = static_cast<unsigned char>(byte);
        if (c == 27) {
            out += "\\E";
        } else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out.size() > 600 ? out.substr(out.size() - 600) : out;
}

// The first few cells that do not show as they should, described.
std::string screenDifferences(const EmulatedTerminal& terminal, const ScreenBuffer& screen,
                              const Expectation& expectation) {
    std::string found;
    int count = 0;
    for (int row = 1; row <= Rows; ++row)
        for (int column = 1; column <= Columns; ++column) {
            Cell cell = screen.at(row, column);
            ExpectedCell want = expectation.of(cell);
            EmulatedCell got = terminal.cell(row, column);
            if (shows(got, want) || ++count > 4) continue;
            found += "  row " + std::to_string(row) + " column " + std::to_string(column) +
                     ": byte " + std::to_string(cell.ch) + " fg " + std::to_string(cell.fg) +
                     " bg " + std::to_string(cell.bg) + " should show " +
                     describe(want.glyph, want.fg, want.bg, want.bold, want.reverse) +
                     (want.blank ? " (a blank)" : "") + ", shows " +
                     describe(got.glyph, got.fg, got.bg, got.bold, got.reverse) + "\n";
        }
    return found;
}

// What the terminal can show of the cursor: whether it is seen at all where
// the description can hide it, and whether it stands out where the
// description's way of making it stand out can be seen.
struct CursorLooks {
    bool canHide = false;
    bool blockBlinks = false;
    bool normalBlinks = false;
};

CursorLooks cursorLooks(const TerminalCapabilities& caps) {
    EmulatedTerminal probe(Rows, Columns, false);
    probe.feed(caps.cursorNormal);
    bool normal = probe.cursorBlinks();
    probe.feed(caps.cursorVeryVisible);
    return {!caps.cursorHidden.empty(), probe.cursorBlinks(), normal};
}

std::string cursorDifference(const EmulatedTerminal& terminal, const ScreenBuffer& screen,
                             const CursorLooks& looks) {
    if (!looks.canHide) return {};
    if (terminal.cursorVisible() != screen.cursorVisible)
        return screen.cursorVisible ? "the cursor is hidden" : "the cursor is shown";
    if (!screen.cursorVisible) return {};
    if (terminal.cursorRow() != screen.cursorRow || terminal.cursorColumn() != screen.cursorColumn)
        return "the cursor stands at row " + std::to_string(terminal.cursorRow()) + " column " +
               std::to_string(terminal.cursorColumn()) + ", not row " +
               std::to_string(screen.cursorRow) + " column " + std::to_string(screen.cursorColumn);
    bool block = screen.cursorShape == CursorShape::Block;
    if (terminal.cursorBlinks() != (block ? looks.blockBlinks : looks.normalBlinks))
        return block ? "the block cursor does not stand out" : "the cursor does not look normal";
    return {};
}

// Screen changes of the kinds the program makes: panels with frames and
// shadows, bars, texts of any byte, single cells, and a cursor that comes,
// moves and goes. Seeded, so a failing case comes out the same every run.
class RandomChanges {
  public:
    explicit RandomChanges(unsigned seed) : engine_(seed) {}

    int below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }

    void change(ScreenBuffer& screen) {
        for (int changes = 1 + below(4); changes > 0; --changes) {
            switch (below(6)) {
                case 0:
                    area(screen);
                    break;
                case 1:
                    panel(screen);
                    break;
                case 2:
                    bar(screen);
                    break;
                case 3:
                    text(screen, 1 + below(Rows), 1 + below(Columns), 1 + below(30));
                    break;
                case 4:
                    scatter(screen);
                    break;
                default:
                    cursor(screen);
                    break;
            }
        }
    }

  private:
    std::uint8_t colour() { return static_cast<std::uint8_t>(below(8)); }
    std::uint8_t anyByte() { return static_cast<std::uint8_t>(below(256)); }

    void fill(ScreenBuffer& screen, int top, int left, int height, int width, Cell cell) {
        for (int row = top; row < top + height; ++row)
            for (int column = left; column < left + width; ++column) screen.set(row, column, cell);
    }

    void area(ScreenBuffer& screen) {
        static constexpr std::uint8_t fills[] = {' ', ' ', ' ', 176, 177, 178, 219, 255, 0};
        std::uint8_t ch = below(5) == 0 ? anyByte() : fills[below(std::size(fills))];
        int top = 1 + below(Rows), left = 1 + below(Columns);
        // Often up to the row's end, where the painter can erase to it.
        int width = below(2) == 0 ? Columns + 1 - left : 1 + below(Columns + 1 - left);
        fill(screen, top, left, 1 + below(Rows + 1 - top), width, Cell{ch, colour(), colour()});
    }

    // A framed panel, single or double, with its shadow of full blocks.
    void panel(ScreenBuffer& screen) {
        int height = 3 + below(10), width = 3 + below(40);
        int top = 1 + below(Rows - 1), left = 1 + below(Columns - 1);
        std::uint8_t fg = colour(), bg = colour();
        bool doubled = below(2) == 0;
        const std::uint8_t h = doubled ? 205 : 196, v = doubled ? 186 : 179;
        const std::uint8_t corners[4] = {static_cast<std::uint8_t>(doubled ? 201 : 218),
                                         static_cast<std::uint8_t>(doubled ? 187 : 191),
                                         static_cast<std::uint8_t>(doubled ? 200 : 192),
                                         static_cast<std::uint8_t>(doubled ? 188 : 217)};
        fill(screen, top, left, height, width, Cell{' ', fg, bg});
        fill(screen, top, left, 1, width, Cell{h, fg, bg});
        fill(screen, top + height - 1, left, 1, width, Cell{h, fg, bg});
        fill(screen, top, left, height, 1, Cell{v, fg, bg});
        fill(screen, top, left + width - 1, height, 1, Cell{v, fg, bg});
        screen.set(top, left, Cell{corners[0], fg, bg});
        screen.set(top, left + width - 1, Cell{corners[1], fg, bg});
        screen.set(top + height - 1, left, Cell{corners[2], fg, bg});
        screen.set(top + height - 1, left + width - 1, Cell{corners[3], fg, bg});
        fill(screen, top + 1, left + width, height, 1, Cell{cp437::FullBlock, 0, 0});
        fill(screen, top + height, left + 1, 1, width, Cell{cp437::FullBlock, 0, 0});
        if (height > 2 && width > 4) text(screen, top + 1, left + 1, width - 2);
    }

    // A whole row in one colour, with a title in another.
    void bar(ScreenBuffer& screen) {
        int row = 1 + below(Rows);
        fill(screen, row, 1, 1, Columns, Cell{' ', colour(), colour()});
        text(screen, row, 1 + below(Columns), 1 + below(20));
    }

    void text(ScreenBuffer& screen, int row, int column, int length) {
        std::uint8_t fg = colour(), bg = colour();
        bool plain = below(2) == 0;
        for (int i = 0; i < length; ++i) {
            auto ch = static_cast<std::uint8_t>(plain ? 32 + below(95) : anyByte());
            screen.set(row, column + i, Cell{ch, fg, bg});
        }
    }

    void scatter(ScreenBuffer& screen) {
        for (int cells = 1 + below(20); cells > 0; --cells)
            screen.set(1 + below(Rows), 1 + below(Columns), Cell{anyByte(), colour(), colour()});
    }

    void cursor(ScreenBuffer& screen) {
        screen.cursorVisible = below(3) != 0;
        screen.cursorShape = below(2) == 0 ? CursorShape::Block : CursorShape::Underline;
        screen.cursorRow = 1 + below(Rows);
        screen.cursorColumn = 1 + below(Columns);
    }

    std::mt19937 engine_;
};

std::vector<EmulatedCell> everyCell(const EmulatedTerminal& terminal) {
    std::vector<EmulatedCell> cells;
    for (int row = 1; row <= Rows; ++row)
        for (int column = 1; column <= Columns; ++column)
            cells.push_back(terminal.cell(row, column));
    return cells;
}

bool blankScreen(const std::vector<EmulatedCell>& cells) {
    for (const EmulatedCell& cell : cells)
        if ((cell.glyph != 0 && cell.glyph != U' ') || cell.bg != -1 || cell.reverse) return false;
    return true;
}

class TerminalOracle : public testing::TestWithParam<OracleCase> {
  protected:
    void SetUp() override {
        const OracleCase& c = GetParam();
        locale_ = std::make_unique<CharacterTypeLocale>(c.utf8 ? "C.UTF-8" : "C");
        ASSERT_TRUE(locale_->ok()) << "the locale C.UTF-8 is not installed";
        description_ = std::make_unique<Description>(c.description);
        ASSERT_TRUE(description_->found()) << "no terminfo description " << c.description;
        caps_ = description_->capabilities;
        if (c.colours) {
            ASSERT_TRUE(caps_.hasColours()) << c.description << " has no colours";
        }
        // Both ways of painting blanks, erasing and writing them, on every
        // description: the emulator erases to the background colour, as a
        // terminal with bce does. Without colours the description stands for
        // the monochrome terminal of its kind.
        caps_.backColourErase = c.backColourErase;
        if (!c.colours) caps_.colours = 0;
        std::array<TerminalGlyph, 256> glyphs = terminalGlyphs(caps_);
        painter_ = std::make_unique<TerminalPainter>(caps_, glyphs);
        expectation_ = std::make_unique<Expectation>(c.colours, expectedGlyphs(caps_, glyphs));
        terminal_ = std::make_unique<EmulatedTerminal>(Rows, Columns, c.utf8);
        looks_ = cursorLooks(caps_);
    }

    // The program takes the terminal from a shell that has written a line.
    void take(const std::string& shellLine) {
        terminal_->feed(shellLine);
        before_ = everyCell(*terminal_);
        beforeRow_ = terminal_->cursorRow();
        beforeColumn_ = terminal_->cursorColumn();
        terminal_->feed(terminalTakingBytes(caps_));
        painter_->forget();
        presented_ = false;
    }

    // Given back, the terminal shows the shell's screen again where it has
    // one of the program's own, else a cleared one with the cursor at the top.
    void leave(const char* when) {
        terminal_->feed(terminalLeavingBytes(caps_, Rows));
        std::vector<EmulatedCell> after = everyCell(*terminal_);
        if (!caps_.leaveScreen.empty()) {
            EXPECT_TRUE(after == before_) << "the shell's screen is not back " << when;
            EXPECT_EQ(terminal_->cursorRow(), beforeRow_) << when;
            EXPECT_EQ(terminal_->cursorColumn(), beforeColumn_) << when;
        } else {
            EXPECT_TRUE(blankScreen(after)) << "the screen is not cleared " << when;
            EXPECT_EQ(terminal_->cursorRow(), 1) << when;
            EXPECT_EQ(terminal_->cursorColumn(), 1) << when;
        }
        if (looks_.canHide) {
            EXPECT_TRUE(terminal_->cursorVisible()) << "the cursor is hidden " << when;
        }
    }

    // The bytes of one change; after a redraw or a return from a stop, the
    // whole screen as when nothing is known of what the terminal shows.
    std::string paint(const ScreenBuffer* shown, const ScreenBuffer& next) {
        std::string out;
        painter_->paint(presented_ ? shown : nullptr, next, out);
        presented_ = true;
        return out;
    }

    void expectShown(const ScreenBuffer& screen, int frame, const std::string& bytes) {
        std::string cells = screenDifferences(*terminal_, screen, *expectation_);
        std::string cursor = cursorDifference(*terminal_, screen, looks_);
        if (cells.empty() && cursor.empty()) return;
        FAIL() << "frame " << frame << " (seed " << GetParam().seed << "):\n"
               << cells << (cursor.empty() ? "" : "  " + cursor + "\n")
               << "  the frame's bytes (end): " << readable(bytes);
    }

    TerminalCapabilities caps_;
    std::unique_ptr<CharacterTypeLocale> locale_;
    std::unique_ptr<Description> description_;
    std::unique_ptr<TerminalPainter> painter_;
    std::unique_ptr<Expectation> expectation_;
    std::unique_ptr<EmulatedTerminal> terminal_;
    CursorLooks looks_;
    std::vector<EmulatedCell> before_;
    int beforeRow_ = 1;
    int beforeColumn_ = 1;
    bool presented_ = false;
};

TEST_P(TerminalOracle, EveryRandomChangeShowsAsTheScreenBufferHoldsIt) {
    RandomChanges random(GetParam().seed);
    take("$ sumwell3\r\n");
    ScreenBuffer shown;
    for (int frame = 1; frame <= Frames; ++frame) {
        ScreenBuffer next = shown;
        random.change(next);
        if (random.below(40) == 0) {
            // A resize: what the terminal shows is no longer known.
            painter_->forget();
            presented_ = false;
        } else if (random.below(60) == 0) {
            // Ctrl-Z, a command at the shell's prompt, and fg.
            leave("on a stop");
            take("\r\n[1]+  Stopped   sumwell3\r\n$ fg\r\n");
        }
        std::string bytes = paint(&shown, next);
        terminal_->feed(bytes);
        ASSERT_NO_FATAL_FAILURE(expectShown(next, frame, bytes));
        shown = next;
    }
    leave("at the end");
}

INSTANTIATE_TEST_SUITE_P(Descriptions, TerminalOracle, testing::ValuesIn(allCases()), caseName);

}  // namespace
