/*
 * Runs one edit field from drawing to tidying up. LineEditor builds an Editor, whose mode picks a
 * Field with its place, labels and key set, then feeds keys to apply until one yields an Ending.
 * The edited text lives in work_ beside given_, the starting text, and showText redraws it after a
 * change and puts the screen cursor back. finish tidies the screen, and only then is the caller's
 * text replaced, if the ending carries one.
 */
#include "shell/ui/line_editor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "shell/base/blanks.h"
#include "shell/ui/screen_primitives.h"

namespace {

struct Label {
    int row;
    int col;
    std::string text;
};

// Where a mode puts its field and labels, and which mode's keys it follows.
struct Field {
    EditMode keysOf;  // file names edit as general text does
    int row;
    int col;
    int width;
    std::vector<Label> labels;
};

// The label is 23 characters long and is centred on the field by moving it left by half the
// difference: width 12 gives (23 - 12) / 2 = 5 columns, width 24 gives 0.
Field editKeysField(int row, int col, int width) {
    return {EditMode::GeneralText,
            row,
            col,
            width,
            {{row + 2, col - (23 - width) / 2, "Use edit keys to modify"}}};
}

Field fieldFor(EditMode mode) {
    using enum EditMode;
    switch (mode) {
        case FormatName: {
            Field field = editKeysField(20, 15, 20);
            // editKeysField marks its field as general text; putting FormatName back is what makes
            // finish clear the label below the field.
            field.keysOf = FormatName;
            return field;
        }
        case HeaderLine:
            return {HeaderLine, 18, 6, 70, {}};
        case CodeLine:
            return {CodeLine,
                    19,
                    6,
                    70,
                    {{17, 6,
                      "Function name,..............decimal control codes....................."}}};
        case PrinterName:
            return {PrinterName,
                    19,
                    6,
                    70,
                    {{17, 6, "Printer name (max of 15 characters)" + std::string(35, ' ')},
                     {18, 6, std::string(15, '.')}}};
        case FileName:
            return editKeysField(20, 33, 12);
        case OutputFileBrowser:
            return editKeysField(14, 7, 24);
        case OutputFileSetup:
            return editKeysField(19, 51, 24);
        case SearchString:
            return {SearchString, 20, 29, 20, {{22, 29, "Input search string"}}};
        case GeneralText:
            break;
    }
    return editKeysField(20, 29, 20);
}

bool isPrintable(const Key& key) {
    return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}

bool recordsMode(EditMode keysOf) {
    return keysOf == EditMode::HeaderLine || keysOf == EditMode::CodeLine ||
           keysOf == EditMode::PrinterName;
}

// How an edit ended: the mode and text to hand back, and whether the field is
// cleared away (moving to another record leaves it for the caller).
struct Ending {
    EditEnding ending;
    // Without a value the caller's text stays as it was. An empty string is a value: a header line
    // cleared and entered does replace the text.
    std::optional<std::string> text;
    bool clearsField = true;
};

class Editor {
  public:
    Editor(Console& console, const std::string& text, EditMode mode)
        : console_(console), field_(fieldFor(mode)) {
        // Code lines and printer names lose trailing blanks, so the cursor starts right behind the
        // last visible character. A header line keeps its blanks here and again in enter.
        bool trims = field_.keysOf == EditMode::CodeLine || field_.keysOf == EditMode::PrinterName;
        given_ = trims ? trimTrailingBlanks(text) : text;
        work_ = given_;
    }

    void drawAll() {
        console_.setColor(0, 7);
        for (const Label& label : field_.labels) {
            console_.locate(label.row, label.col);
            console_.printText(label.text);
        }
        // keyHelp hides the cursor, so showCursor(true) has to come after it.
        keyHelp();
        console_.setColor(7, 1);
        console_.locate(field_.row, field_.col - 1);
        console_.printText("<");
        console_.locate(field_.row, field_.col + field_.width);
        console_.printText(">");
        // A redraw after a sample heading passes here too: the cursor goes to the end and length_
        // covers all of work_ again.
        length_ = cursor_ = static_cast<int>(work_.size());
        console_.setCursorShape(CursorShape::Block);
        console_.showCursor(true);
        showText();
    }

    // The ending a key brings, or nothing when editing goes on.
    std::optional<Ending> apply(const Key& key, const SampleHeadingPrinter& printSample) {
        if (key == keys::Enter) return enter();
        if (key == keys::Esc) return Ending{EditEnding::Escaped, {}};
        if (recordsMode(field_.keysOf)) {
            if (key == keys::Up || key == keys::PgUp)
                return Ending{EditEnding::Previous, {}, false};
            if (key == keys::Down || key == keys::PgDn) return Ending{EditEnding::Next, {}, false};
        }
        // The header line branches off before the F1 test below, because there F1 places the date
        // instead of erasing.
        if (field_.keysOf == EditMode::HeaderLine) return headerKey(key, printSample);
        if (recordsMode(field_.keysOf) && key == keys::F1) return Ending{EditEnding::EraseAll, {}};
        edit(key);
        return std::nullopt;
    }

    void finish(const Ending& ending) {
        // Blanks are written in the current colours, so these are set before anything is cleared.
        console_.setColor(0, 7);
        if (ending.clearsField) {
            console_.showCursor(false);
            blank(field_.row, field_.col - 1, field_.width + 2);
            // Two rows up stands the upper label of the code line and printer name: field on row
            // 19, label on row 17.
            blank(field_.row - 2, field_.col - 1, field_.width + 2);
            if (ending.ending == EditEnding::Escaped && recordsMode(field_.keysOf))
                blank(23, 36, 12);
            if (field_.keysOf == EditMode::FormatName || field_.keysOf == EditMode::SearchString)
                blank(field_.row + 2, field_.col - 5, 30);
        }
        // Covers the printer name's 15 dots on row 18, and runs even when the field itself is left
        // standing.
        blank(field_.row - 1, field_.col, 20);
        console_.setCursorShape(CursorShape::Underline);
    }

  private:
    std::optional<Ending> enter() {
        std::string text = trimBlanks(work_);
        switch (field_.keysOf) {
            case EditMode::HeaderLine:
                return Ending{EditEnding::Entered, work_};
            case EditMode::CodeLine:
            case EditMode::PrinterName:
                // A blank entry falls back to the text the field was given.
                return Ending{EditEnding::Entered, text.empty() ? trimBlanks(given_) : text};
            default:
                break;
        }
        if (!text.empty()) return Ending{EditEnding::Entered, text};
        // A blank name is refused: the search field waits, the others start
        // again from the text they were given.
        if (field_.keysOf != EditMode::SearchString) {
            // given_ may itself be blank; then the field simply stays open and empty.
            work_ = given_;
            length_ = cursor_ = static_cast<int>(work_.size());
            showText();
        }
        return std::nullopt;
    }

    std::optional<Ending> headerKey(const Key& key, const SampleHeadingPrinter& printSample) {
        if (key == keys::F5) return Ending{EditEnding::MakeActive, {}};
        if (key == keys::F4) return Ending{EditEnding::EraseAll, {}};
        // The numbers are the new length_ and cursor_. After F1, 60 blanks follow the date but
        // length_ is 10, so End stops there and typing replaces the blanks one by one. F2 puts the
        // blanks first, with the cursor at 0 and a length of 70.
        if (key == keys::F1) return setWork(DatePlaceholder + std::string(60, ' '), 10, 10);
        if (key == keys::F2) return setWork(std::string(60, ' ') + DatePlaceholder, 70, 0);
        if (key != keys::F3) {
            edit(key);
        } else if (printSample) {
            printSample(work_);
            drawAll();
        }
        return std::nullopt;
    }

    std::optional<Ending> setWork(std::string text, int length, int cursor) {
        work_ = std::move(text);
        length_ = length;
        cursor_ = cursor;
        showText();
        return std::nullopt;
    }

    void edit(const Key& key) {
        if (key == keys::Left) {
            if (cursor_ > 0) --cursor_;
        } else if (key == keys::Right) {
            if (cursor_ < length_) ++cursor_;
        } else if (key == keys::Home) {
            cursor_ = 0;
        } else if (key == keys::End) {
            cursor_ = length_;
        } else if (key == keys::CtrlBackspace) {
            work_.clear();
            length_ = cursor_ = 0;
        } else if (key == keys::Del) {
            // Deleting leaves a blank and closes no gap: in "abc" with the cursor on b, Del gives
            // "a c" and moves on to c. Backspace blanks the character to the left and moves onto
            // it. Neither changes length_.
            if (cursor_ < length_) at(cursor_++) = ' ';
        } else if (key == keys::Backspace) {
            if (cursor_ > 0) at(--cursor_) = ' ';
        } else if (isPrintable(key)) {
            type(key[0]);
        }
        showText();
    }

    // Overwrite only: a character replaces the one under the cursor or
    // extends the text, never pushes the rest along.
    void type(char c) {
        // A given text longer than the field takes no typing at all, while one exactly as wide can
        // still be overwritten.
        if (cursor_ >= field_.width || length_ > field_.width) return;
        if (cursor_ < static_cast<int>(work_.size()))
            at(cursor_) = c;
        else
            work_.push_back(c);
        // Only typing at the end lengthens the text; overwriting leaves length_ alone.
        if (cursor_ == length_) ++length_;
        ++cursor_;
    }

    char& at(int position) { return work_[static_cast<std::size_t>(position)]; }

    void showText() {
        const auto width = static_cast<std::size_t>(field_.width);
        std::string shown = work_.substr(0, width);
        // Padding to the full width wipes what a longer text left on the screen.
        shown.resize(width, ' ');
        console_.setColor(0, 3);
        console_.locate(field_.row, field_.col);
        console_.printText(shown);
        // With the field full, cursor_ equals the width and the cursor stands on the ">" mark.
        console_.locate(field_.row, field_.col + std::min(cursor_, field_.width));
    }

    void keyHelp() {
        console_.locate(25, 1, false);
        console_.setColor(7, 4);
        console_.printText(" EDIT KEYS: ");
        console_.setColor(7, 1);
        console_.printText(" Lt-Rt Arrow | Del | BckSpace | Ctrl-BckSpace | Home | End | Enter  ");
    }

    void blank(int row, int col, int width) {
        console_.locate(row, col);
        console_.skip(width);
    }

    Console& console_;
    Field field_;
    std::string given_;
    std::string work_;
    // How far the cursor may travel, which can be less than work_.size(), as after F1 in the
    // header line.
    int length_ = 0;
    int cursor_ = 0;
};

}  // namespace

EditEnding LineEditor(Console& console, std::string& text, EditMode mode,
                      const SampleHeadingPrinter& printSample) {
    Editor editor(console, text, mode);
    editor.drawAll();
    // Keys typed while the field is open all belong to it, so only what was
    // typed before it appeared is dropped.
    flushKeys(console);
    for (;;) {
        std::optional<Ending> ending = editor.apply(console.waitKey(), printSample);
        if (!ending) continue;
        editor.finish(*ending);
        if (ending->text) text = *ending->text;
        return ending->ending;
    }
}
