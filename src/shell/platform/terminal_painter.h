#pragma once
// Turns a change of the screen buffer into the fewest bytes this terminal
// needs to show it: only the cells that differ, the shortest cursor move to
// each, a colour or attribute sent only when it changes, erase strings for
// runs of blanks, and the cursor left where it is while it is hidden.
#include <array>
#include <string>
#include <vector>

#include "shell/base/screen_buffer.h"
#include "shell/platform/terminal_capabilities.h"
#include "shell/platform/terminal_cells.h"

class TerminalPainter {
  public:
    TerminalPainter(TerminalCapabilities capabilities, std::array<TerminalGlyph, 256> glyphs);

    // Appends to `out` what turns the terminal from showing `shown` into
    // showing `next`; with `shown` null, from whatever it showed.
    void paint(const ScreenBuffer* shown, const ScreenBuffer& next, std::string& out);
    // A message alone on a cleared screen, the cursor hidden.
    void paintMessage(int row, int column, const std::string& text, std::string& out);
    // After a stop or a resize nothing is known about what the terminal does.
    void forget();

  private:
    // The strings of one capability with one parameter, for the parameters
    // an 80 x 25 screen needs, each made once, on first use: tiparm parses
    // its format on every call.
    class ParameterStrings {
      public:
        ParameterStrings(std::string capability, int count);
        const std::string& operator()(int parameter);

      private:
        std::string capability_;
        std::vector<std::string> made_;
    };

    // How a cell must look: its colours and attributes.
    struct Look {
        int fg = -1;
        int bg = -1;
        bool bold = false;
        bool reverse = false;
        bool blank = false;  // shows nothing but its background
        const TerminalGlyph* glyph = nullptr;
    };
    Look lookOf(Cell cell) const;
    bool penFits(const Look& look) const;
    void setPen(const Look& look, std::string& out);
    void resetPen(std::string& out);
    // The shortest string that takes the cursor along its row.
    std::string columnMove(int from, int to);
    void moveTo(int row, int column, const ScreenBuffer& next, std::string& out);
    // The cells before `to` written again as they are, when the pen fits them all.
    bool rewriteGap(int row, int to, const ScreenBuffer& next, std::string& bytes) const;
    // The blanks of one look from `column` on; 0 when the cell is no blank.
    int blankRun(const ScreenBuffer& next, int row, int column) const;
    void paintRow(const ScreenBuffer* shown, const ScreenBuffer& next, int row, std::string& out);
    void paintCursor(const ScreenBuffer& next, std::string& out);

    TerminalCapabilities caps_;
    std::array<TerminalGlyph, 256> glyphs_;
    bool colours_;
    std::size_t shortestAddress_;
    ParameterStrings columnAddress_;
    ParameterStrings cursorRight_;
    ParameterStrings cursorLeft_;
    ParameterStrings eraseCharacters_;
    ParameterStrings setForeground_;
    ParameterStrings setBackground_;

    struct Pen {
        bool known = false;
        int fg = -1;
        int bg = -1;
        bool bold = false;
        bool reverse = false;
        bool alternate = false;
    } pen_;
    // Where the terminal's cursor stands (from 1); row 0: not known.
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    int cursorMode_ = -1;  // 0 hidden, 1 normal, 2 block; -1 not known
};
