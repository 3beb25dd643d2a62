#pragma once
// A teacher at the keyboard of the real program: one key at a time, each
// followed by a wait for the screen that key leads to (the menus throw away
// keys typed ahead), and readers for the files the program leaves behind.
//
// A step whose screen does not come throws StepFailed with the screen as it
// stands; the test then fails with that picture.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tmux_session.h"

namespace e2e {

struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// SGR sequences as tmux writes them for the program's colours.
std::string colours(int foreground, int background);

// One worksheet as the set-up screens ask for it. Digit and decimal answers
// are given in the order the screens ask (top, middle, bottom; divisor,
// dividend).
struct WorksheetPlan {
    std::string operation;  // "Addition" ... "Variety"
    std::vector<int> digits;
    std::vector<int> decimals;
    int across = 4;
    int down = 5;
    // Multiplication: 1 top >= bottom, 2 any; Variety: the mix 1 to 3.
    int choice = 1;
};

// One print run from the print options on: answer decimals, pages, file.
struct PrintPlan {
    int answerDecimals = 0;
    int pages = 1;
    std::string fileName;
    bool answers = true;
    bool overwrite = false;  // the file exists and is to be replaced
};

class Teacher {
  public:
    explicit Teacher(TmuxSession& session) : session_(session) {}

    // Sends one key (tmux key name) and waits until the screen has changed
    // and shows `expect`.
    void press(std::string_view key, std::string_view expect);
    // The same for literal text (a name typed into a field).
    void type(std::string_view text, std::string_view expect);
    // The same, waiting for `expect` on the screen with colours.
    void pressColoured(std::string_view key, std::string_view expect);
    // Waits for `text` without pressing anything.
    void waitFor(std::string_view text);
    // Empties the line editor's field and types `text` into it.
    void replaceField(std::string_view text);

    // From the main bar: moves to the title and opens it.
    void openTitle(std::string_view title, std::string_view expect);
    // Back on the main bar with its key-help line.
    void waitForMainBar();

    // From the main bar through every set-up screen to the final prompt.
    void createWorksheet(const WorksheetPlan& plan);
    // At the final prompt: Enter, the answer decimals and the pages; the
    // destination menu shows.
    void toDestination(int answerDecimals, int pages);
    // At the final prompt: F10, the name, Y; `replace` answers the question
    // for a name that exists.
    void saveFormat(std::string_view name, bool replace = false);
    // From the answer-decimals question (after Enter at the final prompt or
    // at a viewed format) to the end of the run.
    void printToFile(const PrintPlan& plan);
    // Its steps one by one. The answer decimals question stands: answers it
    // and continues to the pages question.
    void giveAnswerDecimals(int decimals);
    // Answers the pages question (and the page mode with "Each different");
    // the destination menu shows.
    void choosePages(int pages);
    // "P"; the answer offer shows.
    void choosePrinter();
    // "F" and the file name; the answer offer shows.
    void chooseFile(std::string_view name, bool overwrite = false);
    // Enter (answers) or Esc at the answer offer.
    void finishRun(bool answers);
    // At the final prompt: Esc back to the main bar.
    void leaveSetUp(const WorksheetPlan& plan);

    // The formats browser from the main bar, its list shown.
    void openFormatsList();
    // Picks list entry `entry` (1 = the top one) and opens the actions menu.
    void openActions(int entry);
    // From the main bar, what needs the shipped files: the help index and its
    // first topic, then "Install printer" with the printer list ("Plain
    // text" among it) and its "e" entry, the ESC/P printer, installed; back
    // on the main bar.
    void useShippedFiles();
    // The exit question answered with Y; the program has ended.
    void exitProgram();

    std::string screen() const { return session_.screen(); }
    TmuxSession& session() { return session_; }

  private:
    void sendAndWait(const std::function<void()>& send, std::string_view what,
                     std::string_view expect, bool coloured);
    [[noreturn]] void fail(std::string_view what, std::string_view expect) const;
    void answerDigitCounts(const WorksheetPlan& plan);
    void answerDecimalPlaces(const WorksheetPlan& plan);

    TmuxSession& session_;
};

// The column (from 1) at which `text` begins on a screen row as tmux gives
// it (UTF-8, one character a column); 0 when it is not there.
int columnOf(const std::string& row, std::string_view text);

// Files the program writes.
std::string readFile(const std::filesystem::path& path);
// Text-file lines without their CR LF; throws StepFailed when a line ends
// otherwise.
std::vector<std::string> crlfLines(const std::string& content);
// Today as the program writes it: mm-dd-yyyy.
std::string todaysDate();

// One 71-byte record of the formats file, read by its byte offsets.
struct SavedFormat {
    std::string name;       // 20 characters as stored
    std::string operation;  // 15 characters as stored
    std::int16_t word(std::size_t offset) const;
    std::string bytes;
};
// Throws StepFailed when the length is no multiple of 71.
std::vector<SavedFormat> readFormatsFile(const std::filesystem::path& path);
std::vector<std::string> trimmedNames(const std::vector<SavedFormat>& formats);

// A worksheet file of stacked two-number problems cut into its pages.
struct WorksheetPage {
    std::string heading;  // line 3 of the page without its 6 leading blanks
    std::string code;     // line 4 without its leading blanks: "417-1"
    std::vector<std::string> lines;
};
struct AnswerPage {
    std::string title;  // "ANSWER SHEET  417-1  Addition"
    std::vector<std::string> answers;
};
struct WorksheetFile {
    std::string setPageCodes;
    std::vector<WorksheetPage> pages;
    std::vector<AnswerPage> answerPages;
};
// Reads a file of `pages` worksheet pages of `down` rows and, when there is
// more, the answer pages; throws StepFailed when the page structure is off.
WorksheetFile readWorksheetFile(const std::filesystem::path& path, int pages, int down);
// The problems of a stacked worksheet page (`numbers` 2 or 3 lines, the
// last with the sign), row by row and column by column, worked out and each
// held against the matching answer field. Returns the mismatches as text.
std::vector<std::string> wrongAnswers(const WorksheetPage& page, const AnswerPage& answers,
                                      int across, int numbers, int answerDecimals);
// The same for a page of division problems ("divisor )dividend" in the
// default layout).
std::vector<std::string> wrongQuotients(const WorksheetPage& page, const AnswerPage& answers,
                                        int bottomDigits, int answerDecimals);

}  // namespace e2e
