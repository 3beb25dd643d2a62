/*
 * Shows a list of entries and turns keys into a MenuResult. layoutMenu first works out display
 * texts, hot letters and width; MenuView draws from that layout, and PullDownMenu runs the key
 * loop over it. Two counts are in play, both from 1: a position includes the separator, an entry
 * number leaves it out. The caller gets the position through `highlighted` and the number in the
 * result, so code that mixes them must convert with entryNumber or positionOfEntry.
 */
#include "shell/ui/pull_down_menu.h"

#include <algorithm>
#include <optional>

#include "shell/base/ascii_case.h"
#include "shell/base/blanks.h"
#include "shell/ui/screen_primitives.h"

namespace {

constexpr int MaxEntries = 15;
constexpr int Background = 3;
constexpr int FrameColour = 1;
constexpr int TextColour = 0;
constexpr int HotColour = 4;
constexpr int HighlightText = 7;
constexpr int HighlightBackground = 4;
constexpr int HighlightHot = 0;

bool isSeparatorText(const std::string& entry) {
    return !entry.empty() && entry[0] == '-';
}

bool framed(MenuForm form) {
    return form != MenuForm::PagedList && form != MenuForm::ViewOnly;
}

// The paged and view-only lists sit in the caller's own box and show no hot letters.
bool usesHotLetters(MenuForm form) {
    return framed(form);
}

bool sidewaysEnds(MenuForm form) {
    // This leaves Bar and NoEscape as the forms that Left and Right end.
    return form != MenuForm::VerticalList && framed(form);
}

// Each variant adds up to exactly 80 columns, a full screen row; the vertical list is 3 + 12 + 11
// + 24 + 11 + 19. When a text changes length, a gap has to change with it.
std::string helpText(MenuForm form) {
    const std::string esc = "<Esc> - exit";
    const std::string enter = "<Enter> - select   ";
    auto gap = [](int n) { return blanks(n); };
    auto arrows = [](std::initializer_list<unsigned char> codes) {
        std::string text = "Arrow keys (";
        for (unsigned char c : codes) text += static_cast<char>(c);
        return text + ") to move";
    };
    std::string upDown = arrows({cp437::ArrowDown, ' ', cp437::ArrowUp});
    switch (form) {
        case MenuForm::VerticalList:
        case MenuForm::PagedList:
            return gap(3) + esc + gap(11) + upDown + gap(11) + enter;
        case MenuForm::NoEscape:
            // The 15 blanks take the room of the margin and the Esc text, 3 + 12, so the arrow
            // text keeps its column.
            return gap(15) + gap(11) + upDown + gap(11) + enter;
        case MenuForm::ViewOnly:
            return gap(3) + esc + gap(65);
        case MenuForm::Bar:
            break;
    }
    return gap(3) + esc + gap(11) +
           arrows({cp437::ArrowLeft, cp437::ArrowDown, cp437::ArrowUp, cp437::ArrowRight}) +
           gap(10) + enter;
}

struct Entry {
    std::string shown;
    int hotIndex;
    char hotLetter;
};

// "E^xit" gives "Exit", index 1 and 'x'; a text without a caret uses its first letter. A caret at
// the very end marks nothing and is dropped, and if no text remains the index is -1 and the letter
// '\0'. Only the first caret is taken out.
Entry splitHotLetter(const std::string& text) {
    std::size_t caret = text.find('^');
    if (caret != std::string::npos && caret + 1 < text.size()) {
        std::string shown = text.substr(0, caret) + text.substr(caret + 1);
        return {shown, static_cast<int>(caret), shown[caret]};
    }
    std::string shown = caret == std::string::npos ? text : text.substr(0, caret);
    if (shown.empty()) return {shown, -1, '\0'};
    return {shown, 0, shown[0]};
}

// Only a printable character is a hot letter: a control byte from a data
// file (Esc above all) must keep its own meaning. No key matches '\0'.
char hotLetterOf(char c) {
    // Bytes above '~' also give '\0': where char is signed they fail the first test, otherwise the
    // second.
    if (c < ' ' || c > '~') return '\0';
    return asciiUpper(c);
}

// Where a position counted from 1 sits in the layout's lists.
std::size_t indexOf(int position) {
    return static_cast<std::size_t>(position - 1);
}

// The widest entry that leaves the frame and its shadow on the screen.
int widestFitting(int col, MenuForm form) {
    // Entries start at col + 2. At col 10 a framed menu may be 66 wide, so the frame ends in
    // column 79 and the shadow has column 80; an unframed one may be 69 wide, its last character
    // in column 80. The floor of 1 keeps the width positive for the later casts to size_t.
    return std::max(1, framed(form) ? 76 - col : 79 - col);
}

// Keeps a reference to the layout, which must outlive the view. drawFrame comes first and is the
// one that draws the separator row; drawEntries leaves that row alone, so the second heading on it
// survives each redraw.
class MenuView {
  public:
    MenuView(Console& console, int row, int col, const MenuLayout& layout, MenuForm form)
        : console_(console), row_(row), col_(col), layout_(layout), form_(form) {}

    void drawFrame(const Menu& menu) {
        int frameWidth = layout_.width + 4;
        if (framed(form_))
            ShadowBox(console_, row_, col_, frameWidth, layout_.count() + 1, FrameColour,
                      Background);
        keyHelpLine(console_, helpText(form_));
        console_.setColor(FrameColour, Background);
        centred(row_, menu.heading);
        // Without a separator the second heading goes on the top line, over the first.
        int secondRow = row_;
        if (layout_.separator > 0) {
            secondRow = row_ + layout_.separator;
            console_.locate(secondRow, col_);
            console_.printText(layout_.shown[indexOf(layout_.separator)]);
        }
        centred(secondRow, menu.secondHeading);
    }

    void drawEntries(int highlighted) {
        for (int position = 1; position <= layout_.count(); ++position)
            if (position != layout_.separator)
                drawEntry(position, TextColour, Background, HotColour);
        // Every entry has just been drawn plain, which removes the old highlight; the highlighted
        // one is then drawn over. Position 0 means there is none.
        if (highlighted > 0)
            drawEntry(highlighted, HighlightText, HighlightBackground, HighlightHot);
    }

  private:
    std::size_t width() const { return static_cast<std::size_t>(layout_.width); }

    void centred(int row, const std::string& heading) {
        if (heading.empty()) return;
        std::string_view text = std::string_view(heading).substr(0, width());
        int length = static_cast<int>(text.size());
        // The frame is 4 wider than the entries: a heading of 10 in a width of 20 starts (24 - 10)
        // / 2 = 7 columns in.
        console_.locate(row, col_ + (layout_.width + 4 - length) / 2);
        console_.printText(text);
    }

    void drawEntry(int position, int fg, int bg, int hotFg) {
        std::string text = layout_.shown[indexOf(position)];
        text.resize(width(), ' ');
        int hot = usesHotLetters(form_) ? layout_.hotIndex[indexOf(position)] : -1;
        console_.locate(row_ + position, col_ + 2);
        console_.setColor(fg, bg);
        // A hot letter beyond the width was cut off with the rest of its text, so the entry is
        // printed in one colour.
        if (hot < 0 || hot >= layout_.width) {
            console_.printText(text);
            return;
        }
        const auto letter = static_cast<std::size_t>(hot);
        console_.printText(std::string_view(text).substr(0, letter));
        console_.setColor(hotFg, bg);
        console_.printText(std::string_view(text).substr(letter, 1));
        console_.setColor(fg, bg);
        console_.printText(std::string_view(text).substr(letter + 1));
    }

    Console& console_;
    int row_;
    int col_;
    const MenuLayout& layout_;
    MenuForm form_;
};

bool selectable(const MenuLayout& layout, int position) {
    return position >= 1 && position <= layout.count() && position != layout.separator;
}

// One step up or down, stepping over the separator and wrapping at both ends.
int stepHighlight(const MenuLayout& layout, int from, int direction) {
    int n = layout.count();
    int position = from;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the left side of % from going negative: with five entries, up from 1
        // gives (1 - 1 - 1 + 5) % 5 + 1 = 5. The loop makes at most n tries, so it ends even if
        // nothing is selectable, and an empty menu never reaches the division.
        position = (position - 1 + direction + n) % n + 1;
        if (selectable(layout, position)) return position;
    }
    return from;
}

int firstHighlight(const MenuLayout& layout, int wanted) {
    if (selectable(layout, wanted)) return wanted;
    // A step down from the last position wraps, so the search starts at position 1. An answer of 0
    // means no entry can be highlighted.
    int first = stepHighlight(layout, layout.count(), +1);
    return selectable(layout, first) ? first : 0;
}

int entryNumber(const MenuLayout& layout, int position) {
    // With the separator at 3, position 4 is entry 3 and position 2 stays entry 2.
    return layout.separator > 0 && position > layout.separator ? position - 1 : position;
}

int positionOfEntry(const MenuLayout& layout, int number) {
    // The way back: with the separator at 3, entry 3 sits at position 4.
    return layout.separator > 0 && layout.separator <= number ? number + 1 : number;
}

// The entry number a hot letter chooses, 0 when the key is none of them.
int hotLetterChoice(const MenuLayout& layout, MenuForm form, const Key& key) {
    // '\0' fills the place of an entry without a usable letter, so it must not be looked up as a
    // key.
    if (!usesHotLetters(form) || key.size() != 1 || key[0] == '\0') return 0;
    // hotLetters holds one character for each numbered entry, so the index plus 1 is the entry
    // number. When two entries share a letter, the first one wins.
    std::size_t k = layout.hotLetters.find(key[0]);
    return k == std::string::npos ? 0 : static_cast<int>(k) + 1;
}

// The ending a key brings without choosing, or nothing when the form ignores it.
std::optional<MenuEnding> keyEnding(MenuForm form, const Key& key) {
    if (key == keys::Esc) return MenuEnding::Esc;
    if (sidewaysEnds(form)) {
        if (key == keys::Left) return MenuEnding::Left;
        if (key == keys::Right) return MenuEnding::Right;
    }
    if (form == MenuForm::PagedList) {
        if (key == keys::PgUp) return MenuEnding::PgUp;
        if (key == keys::PgDn) return MenuEnding::PgDn;
    }
    return std::nullopt;
}

MenuResult chosen(int entry) {
    return {MenuEnding::Chosen, entry};
}

}  // namespace

MenuLayout layoutMenu(const Menu& menu, int maxWidth) {
    MenuLayout layout;
    std::vector<Entry> entries;
    for (const std::string& text : menu.entries) {
        // Stopping at an empty text, not skipping it, keeps entries[i] and menu.entries[i] the
        // same item, which the second loop relies on.
        if (text.empty() || static_cast<int>(entries.size()) == MaxEntries) break;
        entries.push_back(splitHotLetter(text));
        // A later separator replaces an earlier one as the one that counts.
        if (isSeparatorText(text)) layout.separator = static_cast<int>(entries.size());
    }
    layout.width = static_cast<int>(std::max(menu.heading.size(), menu.secondHeading.size()));
    for (const Entry& entry : entries)
        layout.width = std::max(layout.width, static_cast<int>(entry.shown.size()));
    layout.width = std::min(layout.width, maxWidth);
    // The rule is width + 4 characters, as wide as the frame, so it can only be built once the
    // width is final.
    std::string rule = static_cast<char>(cp437::TeeRight) +
                       std::string(static_cast<std::size_t>(layout.width) + 2,
                                   static_cast<char>(cp437::Horizontal)) +
                       static_cast<char>(cp437::TeeLeft);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool isRule = isSeparatorText(menu.entries[i]);
        layout.shown.push_back(isRule ? rule : entries[i].shown);
        layout.hotIndex.push_back(isRule ? -1 : entries[i].hotIndex);
        if (static_cast<int>(i) + 1 != layout.separator)
            layout.hotLetters += hotLetterOf(entries[i].hotLetter);
    }
    return layout;
}

SidewaysExit sidewaysExit(const MenuResult& result) {
    if (result.ending == MenuEnding::Right) return SidewaysExit::Right;
    if (result.ending == MenuEnding::Left) return SidewaysExit::Left;
    return SidewaysExit::None;
}

MenuResult PullDownMenu(Console& console, int row, int col, const Menu& menu, MenuForm form,
                        int& highlighted) {
    MenuLayout layout = layoutMenu(menu, widestFitting(col, form));
    MenuView view(console, row, col, layout, form);
    view.drawFrame(menu);
    highlighted = firstHighlight(layout, highlighted);
    // When false, the arrows and Enter choose nothing.
    bool moves = form != MenuForm::ViewOnly && highlighted > 0;
    view.drawEntries(highlighted);
    // Moving the highlight answers nothing yet, so keys typed while moving
    // are kept; only those typed before the menu appeared are dropped.
    flushKeys(console);
    for (;;) {
        // The hot letters are stored in upper case, so the key is brought to the same case before
        // the lookup.
        Key key = upperKey(console.waitKey());
        if (moves && (key == keys::Down || key == keys::Up)) {
            highlighted = stepHighlight(layout, highlighted, key == keys::Down ? +1 : -1);
            view.drawEntries(highlighted);
        } else if (moves && key == keys::Enter) {
            return chosen(entryNumber(layout, highlighted));
        } else if (std::optional<MenuEnding> ending = keyEnding(form, key)) {
            return {*ending};
        } else if (int letter = hotLetterChoice(layout, form, key)) {
            // The highlight moves to the chosen entry before returning, so the caller finds its
            // position just as after the arrows and Enter.
            highlighted = positionOfEntry(layout, letter);
            view.drawEntries(highlighted);
            return chosen(letter);
        }
    }
}
