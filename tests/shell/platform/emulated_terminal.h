#pragma once
// A terminal emulator apart from ours (libvterm) that shows what a stream of
// bytes draws: the glyph, colours and attributes of every cell, the cursor,
// and the normal and the program's own screen, as a VT100-like terminal
// would. Header only: it is linked into the one test program that needs it.
#include <vterm.h>

#include <string_view>

struct EmulatedCell {
    char32_t glyph = 0;  // 0 where nothing was written since the cell was erased
    int fg = -1;         // colour number; -1 the terminal's default
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    bool operator==(const EmulatedCell&) const = default;
};

class EmulatedTerminal {
  public:
    EmulatedTerminal(int rows, int columns, bool utf8) : vt_(vterm_new(rows, columns)) {
        vterm_set_utf8(vt_, utf8 ? 1 : 0);
        // Answers to the terminal's queries go nowhere.
        vterm_output_set_callback(
            vt_, [](const char*, size_t, void*) {}, nullptr);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.settermprop = &EmulatedTerminal::setProperty;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~EmulatedTerminal() { vterm_free(vt_); }
    EmulatedTerminal(const EmulatedTerminal&) = delete;
    EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

    void feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

    // Rows and columns from 1.
    EmulatedCell cell(int row, int column) const {
        VTermScreenCell got{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &got);
        return {got.chars[0], colourNumber(got.fg, true), colourNumber(got.bg, false),
                got.attrs.bold != 0, got.attrs.reverse != 0};
    }
    int cursorRow() const { return cursor().row + 1; }
    int cursorColumn() const { return cursor().col + 1; }
    bool cursorVisible() const { return cursorVisible_; }
    bool cursorBlinks() const { return cursorBlinks_; }

  private:
    static int setProperty(VTermProp property, VTermValue* value, void* self) {
        auto* terminal = static_cast<EmulatedTerminal*>(self);
        if (property == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible_ = value->boolean != 0;
        if (property == VTERM_PROP_CURSORBLINK) terminal->cursorBlinks_ = value->boolean != 0;
        return 1;
    }
    // A colour set by an RGB sequence, which nothing here sends, is -2.
    static int colourNumber(const VTermColor& colour, bool foreground) {
        if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
            return -1;
        return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -2;
    }
    VTermPos cursor() const {
        VTermPos position{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
        return position;
    }

    VTerm* vt_;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    bool cursorVisible_ = true;
    bool cursorBlinks_ = false;
};
