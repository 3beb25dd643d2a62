/*
 * Lets the user choose a topic from the help file's index and page through the book from there.
 * showHelp runs a HelpViewer, whose openBook reads the page count and the topics once; run then
 * alternates between chooseTopic and browse until one of them ends the visit. The help file stays
 * open meanwhile, and readPage seeks to a computed position before reading, so pages can be
 * fetched in any order. lines_ and shownPage_ belong together as the page on the screen, while
 * browse reads the following page ahead of the key that asks for it.
 */
#include "utilities/help_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/error_trap.h"
#include "shell/base/data_files.h"
#include "shell/base/error_numbers.h"
#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"
#include "utilities/help_book.h"

namespace {

constexpr int IndexLinesHeld = 17;
constexpr int StatusRow = 22;
constexpr int CounterColumn = 6;
// The word "wait" and the arrow sign that replaces it are both four characters long, so each fully
// covers the other.
constexpr int WaitColumn = 70;

// Red on white on the window's bottom line.
void statusText(Console& console, int column, const std::string& text) {
    console.locate(StatusRow, column);
    console.setColor(4, 7);
    console.printText(text);
}

void exitHelpLine(Console& console) {
    keyHelpLine(console, "   <Esc> - exit" + std::string(11, ' ') + "Arrow keys (" +
                             std::string(1, static_cast<char>(cp437::ArrowDown)) + " " +
                             std::string(1, static_cast<char>(cp437::ArrowRight)) + ") to move" +
                             std::string(11, ' ') + "<Enter> - select   ");
}

int colourDigit(char c) {
    return static_cast<int>(textToNumber(std::string(1, c))) % 8;
}

// A line of the window: "@" lines carry their own colours; no line may reach
// past the window's right edge.
void drawLine(Console& console, int row, const std::string& line) {
    console.locate(row, 5);
    // An "@" line too short to hold both digits is drawn as plain text.
    if (helpfile::isColourLine(line) && line.size() >= 3) {
        console.setColor(colourDigit(line[1]), colourDigit(line[2]));
        console.printText(std::string_view(line).substr(3, helpfile::LineWidth));
    } else {
        console.setColor(0, 3);
        console.printText(std::string_view(line).substr(0, helpfile::LineWidth));
    }
}

class HelpViewer {
  public:
    explicit HelpViewer(App& app) : app_(app), console_(app.console) {}

    SidewaysExit run() {
        if (!openBook()) return SidewaysExit::None;
        for (;;) {
            int page = 0;
            SidewaysExit result = chooseTopic(page);
            // Page 0 means that nothing was chosen, and only then does the way the list was left
            // matter to the caller.
            if (page == 0) return result;
            pleaseWait(console_);
            if (!browse(page)) return SidewaysExit::None;
        }
    }

  private:
    bool openBook() {
        // The search is part of the guarded step, so a retry looks for the file afresh.
        if (!guarded(app_, [&] {
                auto path = app_.files.findShippedFile(HelpFileName);
                if (!path) return err::FileNotFound;
                return app_.files.openTextInput(path->string(), file_);
            }))
            return false;
        std::string first;
        if (!guarded(app_, [&] {
                if (file_.atEnd()) return err::HelpFileEmpty;
                return file_.readLine(first);
            }))
            return false;
        pageCount_ = roundToInt16(textToNumber(first));
        for (int held = 0; held < IndexLinesHeld && !file_.atEnd(); ++held) {
            std::string line;
            if (!guarded(app_, [&] { return file_.readLine(line); })) return false;
            if (endsHelpIndex(line)) break;
            topics_.push_back(parseIndexLine(line));
        }
        // An index without topics still leads into the book.
        if (topics_.empty()) topics_.push_back({1, "Help"});
        return true;
    }

    // Answers the page of the chosen topic in `page`, or leaves it 0 and
    // answers how the list was left.
    SidewaysExit chooseTopic(int& page) {
        Menu menu;
        menu.heading = "Help Index";
        // openBook may hold up to 17 entries, but the list offers no more than the first 15.
        for (std::size_t i = 0; i < topics_.size() && i < helpfile::MaxTopics; ++i)
            menu.entries.push_back(topics_[i].title);
        int highlighted = 1;
        MenuResult result = PullDownMenu(console_, 5, 27, menu, MenuForm::Bar, highlighted);
        int choice = result.entry;
        // A page number of 0 in the index is raised to 1, because run takes 0 as no choice.
        if (choice >= 1 && choice <= static_cast<int>(menu.entries.size()))
            page = std::max(1, topics_[static_cast<std::size_t>(choice - 1)].page);
        return sidewaysExit(result);
    }

    // Reads the lines of `page` into `lines`, up to the end of the file.
    bool readPage(int page, std::vector<std::string>& lines) {
        lines.clear();
        if (!guarded(app_, [&] { return file_.seekTo(helpfile::pageStart(page)); })) return false;
        // A file that ends early gives fewer lines, down to none, and that still counts as
        // success; only an abandoned step answers false.
        while (static_cast<int>(lines.size()) < helpfile::LinesRead && !file_.atEnd()) {
            std::string line;
            if (!guarded(app_, [&] { return file_.readLine(line); })) return false;
            lines.push_back(line);
        }
        return true;
    }

    bool showPage(int page) {
        if (windowDrawn_) statusText(console_, WaitColumn, "wait");
        if (!readPage(page, lines_)) return false;
        shownPage_ = page;
        escOnlyHelpLine(console_);
        return true;
    }

    void display() {
        // The frame is drawn once per visit to the pager; later pages are painted over the one
        // before.
        if (!windowDrawn_) ShadowBox(console_, 3, 4, 72, 19, 0, 3);
        const std::size_t shown = std::min<std::size_t>(lines_.size(), helpfile::PageLines);
        // A line of exactly one blank ends the page; it and the fillers behind it are not drawn.
        for (std::size_t n = 0; n < shown && lines_[n] != " "; ++n)
            drawLine(console_, static_cast<int>(n) + 4, lines_[n]);
        windowDrawn_ = true;
        showPageCounter();
        statusText(console_, WaitColumn, "wait");
    }

    // A counter shorter than the one before it ("1 of 18" after "18 of 18")
    // gives the rest of the old one back to the frame.
    void showPageCounter() {
        std::string counter = printedNumber(shownPage_) + "of" + printedNumber(pageCount_);
        statusText(console_, CounterColumn, counter);
        int freed = counterWidth_ - static_cast<int>(counter.size());
        if (freed > 0) {
            console_.setColor(0, 3);
            console_.printText(
                std::string(static_cast<std::size_t>(freed), static_cast<char>(cp437::Horizontal)));
        }
        counterWidth_ = static_cast<int>(counter.size());
    }

    // The pager from `page` on. False when the viewer is to end; true when
    // the reader went back to the index.
    bool browse(int page) {
        if (!showPage(page)) return false;
        for (;;) {
            display();
            // After the last page comes page 1. The next page is read while "wait" stands on the
            // frame, so Down and PgDn can show it without touching the file first.
            int next = shownPage_ >= pageCount_ ? 1 : shownPage_ + 1;
            std::vector<std::string> nextLines;
            if (!readPage(next, nextLines)) return false;
            statusText(console_, WaitColumn,
                       std::string{' ', static_cast<char>(cp437::ArrowDown),
                                   static_cast<char>(cp437::ArrowUp), ' '});
            Key key =
                waitForChoice(console_, {keys::Esc, keys::Up, keys::Down, keys::PgUp, keys::PgDn});
            if (key == keys::Down || key == keys::PgDn) {
                lines_ = std::move(nextLines);
                shownPage_ = next;
            } else if (key == keys::Esc) {
                clearArea(console_, 3, 1, 78, 21, 0, 7);
                // The window has just been wiped, so the next display must draw the frame again.
                windowDrawn_ = false;
                return true;
            } else if (shownPage_ <= 1 || !showPage(shownPage_ - 1)) {
                // Up or PgUp on page 1 closes the viewer altogether, with no wrapping round to the
                // last page. On a later page showPage fetches the one before, and this return is
                // reached only if that read is abandoned.
                return false;
            }
        }
    }

    App& app_;
    Console& console_;
    TextInput file_;
    int pageCount_ = 0;
    std::vector<HelpIndexEntry> topics_;
    std::vector<std::string> lines_;
    int shownPage_ = 1;
    bool windowDrawn_ = false;
    int counterWidth_ = 0;  // of the page counter last shown on the frame
};

}  // namespace

HelpIndexEntry parseIndexLine(std::string_view line) {
    double twoDigits = textToNumber(line.substr(0, 2));
    // "12Printing" gives page 12 and "Printing", while "3Files" is left to the one-digit case
    // below. Numbers must have no leading zero: "09" is not above 9, so it would be split into
    // page 0 and a title beginning with 9.
    if (twoDigits > 9) return {roundToInt16(twoDigits), std::string(line.substr(2))};
    // An empty line would make substr(1) throw; openBook filters those out with endsHelpIndex
    // before calling.
    return {roundToInt16(textToNumber(line.substr(0, 1))), std::string(line.substr(1))};
}

bool endsHelpIndex(std::string_view line) {
    // A topic line begins with the digits of its page number, so neither "*" nor a blank can be
    // the start of one.
    return line.empty() || line[0] == '*' || line[0] == ' ';
}

SidewaysExit showHelp(App& app) {
    ErrorGroupScope scope(app, ErrorGroup::Utility);
    pleaseWait(app.console);
    SidewaysExit result = HelpViewer(app).run();
    // The help line and the abort flag are reset whichever way the viewer ended, and the result is
    // passed on unchanged.
    exitHelpLine(app.console);
    app.abortFlag = AbortFlag::Clear;
    return result;
}
