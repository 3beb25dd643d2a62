/*
 * Drives the program under test through a tmux session and checks the files it leaves behind. The
 * key steps build on sendAndWait, which photographs the screen, sends input and polls until the
 * picture has both changed and gained the expected text. Larger steps are chains of such presses,
 * so each must start on the screen where the one before it ended. The file readers need no
 * session: raw bytes become checked lines or fixed-size records, and worksheet lines become pages
 * whose printed answers are worked out again. A broken screen or file structure throws StepFailed,
 * while wrong sums come back as a list of texts.
 */
#include "teacher_steps.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "support/scratch_files.h"

namespace e2e {

namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Strips blanks only, not tabs or line ends. A field of nothing but blanks becomes the empty
// string, which wrongAnswers relies on to notice a missing answer.
std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The prompt of the digits screen for number k of the plan.
std::string digitsLabel(const WorksheetPlan& plan, std::size_t k) {
    if (plan.operation == "Division") return k == 0 ? "divisor" : "dividend";
    // Addition's second number is the middle one here however many counts the plan holds; the
    // decimals prompt below says so only when there are three.
    if (plan.operation == "Addition" && k == 1) return "middle number";
    return k == 0 ? "top number" : "bottom number";
}

std::string decimalsLabel(const WorksheetPlan& plan, std::size_t k) {
    if (plan.operation == "Division") return k == 0 ? "in divisor" : "in dividend";
    if (plan.operation == "Addition" && plan.decimals.size() == 3 && k == 1) return "in middle #";
    return k == 0 ? "in top #" : "in bottom #";
}

// Blank lines after each row of problems, by problems down.
int rowGap(int down) {
    // The gap plus 3 problem lines is the distance from one row to the next: 5 down gives 3 + 9 =
    // 12 lines, so five rows take 60 lines and fit a 66-line page after its 5 header lines.
    static const std::map<int, int> gaps{{3, 17}, {4, 12}, {5, 9}, {6, 7},
                                         {7, 5},  {8, 4},  {9, 3}, {10, 3}};
    // A row count outside 3 to 10 throws std::out_of_range instead of giving a wrong layout.
    return gaps.at(down);
}

// Extra lines that close an answer page. With the 4 header lines, both 9 down (4 + 9 + 9) and 10
// down (4 + 10 + 8) make 22 lines; other counts have no tail.
int answerTail(int down) {
    return down == 9 ? 9 : down == 10 ? 8 : 0;
}

constexpr int WorksheetPageLines = 66;

std::string fieldOf(const std::string& line, std::size_t from, std::size_t size) {
    // substr throws when it starts beyond the end, so a line too short to reach a column reads as
    // an empty field.
    return from < line.size() ? line.substr(from, size) : std::string();
}

// An answer rounded to `decimals` places, whichever way a half went.
bool closeEnough(const std::string& answer, double exact, int decimals) {
    double given = std::strtod(answer.c_str(), nullptr);
    // Half a unit of the last place is allowed: with 1 decimal and an exact 2.25, both 2.2 and 2.3
    // pass. The 1e-9 absorbs binary rounding, which could otherwise push an exact half just over
    // the limit.
    return std::fabs(given - exact) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

}  // namespace

// Both arguments are PC colours 0 to 7 and are used as indexes unchecked. colours(7, 4), the
// highlight the steps look for, gives codes 37 and 41, white on red.
std::string colours(int foreground, int background) {
    // The PC palette numbers its colours otherwise than the terminal: 1 is
    // blue there and red here, 4 the other way round.
    static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return "\x1b[" + std::to_string(30 + Ansi[foreground]) + "m\x1b[" +
           std::to_string(40 + Ansi[background]) + "m";
}

void Teacher::sendAndWait(const std::function<void()>& send, std::string_view what,
                          std::string_view expect, bool coloured) {
    // Taken before the keys go out, so expected text that already stood there cannot pass for the
    // answer to this key. The coloured picture is compared because moving a highlight may change
    // no character.
    std::string before = session_.screenWithColours();
    send();
    auto end = TmuxSession::Clock::now() + TmuxSession::DefaultDeadline;
    for (;;) {
        std::string now = session_.screenWithColours();
        // Plain text is sought on the screen without colours, since an escape sequence in the
        // middle of a phrase would hide it. A key that changes nothing runs into the deadline even
        // if the text is there.
        if (now != before && contains(coloured ? now : session_.screen(), expect)) return;
        // fail throws, which is the only other way out of the loop. Testing the time after the
        // screen guarantees at least one look.
        if (TmuxSession::Clock::now() >= end) fail(what, expect);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Teacher::fail(std::string_view what, std::string_view expect) const {
    throw StepFailed("after " + std::string(what) + " the screen never showed \"" +
                     std::string(expect) + "\":\n" + session_.screen());
}

void Teacher::press(std::string_view key, std::string_view expect) {
    sendAndWait([&] { session_.sendKeys({key}); }, "key " + std::string(key), expect, false);
}

void Teacher::type(std::string_view text, std::string_view expect) {
    sendAndWait([&] { session_.typeText(text); }, "typing \"" + std::string(text) + "\"", expect,
                false);
}

void Teacher::pressColoured(std::string_view key, std::string_view expect) {
    sendAndWait([&] { session_.sendKeys({key}); }, "key " + std::string(key), expect, true);
}

void Teacher::waitFor(std::string_view text) {
    // No change of screen is asked for here, so text that is already showing satisfies it.
    if (!session_.waitForText(text)) fail("waiting", text);
}

void Teacher::replaceField(std::string_view text) {
    // Ctrl-Backspace empties the field; the editor reads every key, so the
    // text may follow at once.
    sendAndWait(
        [&] {
            session_.sendKeys({"C-h"});
            session_.typeText(text);
        },
        "typing \"" + std::string(text) + "\"", "<" + std::string(text), false);
}

void Teacher::openTitle(std::string_view title, std::string_view expect) {
    // The title must directly follow the highlight's colour codes, which tells the current title
    // from the same word elsewhere on the bar.
    std::string highlighted = colours(7, 4) + std::string(title);
    for (int moves = 0; !contains(session_.screenWithColours(), highlighted); ++moves) {
        // Five moves is the limit, so a title that is never highlighted ends in StepFailed and not
        // in an endless loop.
        if (moves == 5) fail("moving along the bar", title);
        // Any highlight satisfies the expected text; it is the changed screen that proves the move
        // was taken.
        pressColoured("Right", colours(7, 4));
    }
    press("Enter", expect);
}

void Teacher::waitForMainBar() {
    waitFor("<Esc> - exit            Arrow keys");
}

// The first prompt must already be showing. Each answer brings up the next prompt, so the wait is
// for label k + 1: for an addition with counts 3, 2, 1 the waits are for the middle number, the
// bottom number, then the ranges.
void Teacher::answerDigitCounts(const WorksheetPlan& plan) {
    for (std::size_t k = 0; k < plan.digits.size(); ++k) {
        bool last = k + 1 == plan.digits.size();
        press(std::to_string(plan.digits[k]),
              last ? "(Number ranges)" : "Number of digits in " + digitsLabel(plan, k + 1));
    }
}

void Teacher::answerDecimalPlaces(const WorksheetPlan& plan) {
    for (std::size_t k = 0; k < plan.decimals.size(); ++k) {
        bool last = k + 1 == plan.decimals.size();
        press(std::to_string(plan.decimals[k]),
              last ? "<Esc> - reselect decimal places"
                   : "Number of decimal places " + decimalsLabel(plan, k + 1));
    }
}

// The plan's operation is matched by its exact name, and its first letter is the menu key.
void Teacher::createWorksheet(const WorksheetPlan& plan) {
    openTitle("Worksheets", "Recall");
    press("c", "Multiplication");
    press(plan.operation.substr(0, 1), "Number of digits in " + digitsLabel(plan, 0));
    answerDigitCounts(plan);
    // Only multiplication puts a question about the order of its two numbers before the ranges, so
    // it needs one more Enter than the others.
    press("Enter", plan.operation == "Multiplication" ? "Must be >= bottom" : "reselect ranges");
    if (plan.operation == "Multiplication") {
        // The first choice is highlighted to begin with; choice 2 lies one Down below it.
        if (plan.choice == 2) pressColoured("Down", colours(7, 4) + " Allow < bottom");
        press("Enter", "reselect ranges");
    }
    press("Enter", "Number of decimal places " + decimalsLabel(plan, 0));
    answerDecimalPlaces(plan);
    press("Enter", "Input number of problems across page");
    type(std::to_string(plan.across), " " + std::to_string(plan.across));
    press("Enter", "Input number of problems down page");
    type(std::to_string(plan.down), " " + std::to_string(plan.down));
    press("Enter", "<Esc> - reselect number of problems");
    // Variety has one more screen, the mix, so its set-up ends at a different prompt. leaveSetUp
    // must undo the same extra level.
    if (plan.operation == "Variety") {
        press("Enter", "Select Mix");
        press(std::to_string(plan.choice), "<Esc> - reselect mix");
    } else {
        press("Enter", "<F10> - save format");
    }
}

void Teacher::saveFormat(std::string_view name, bool replace) {
    press("F10", "Format name ?");
    replaceField(name);
    press("Enter", "Format name will be <" + std::string(name) + "> Y/N");
    if (replace) {
        press("y", "It will be replaced Y/N");
        press("y", "<F10> - save format");
    } else {
        press("y", "<F10> - save format");
    }
    // The prompt's return does not by itself show that the question has closed, so the next step
    // waits for its text to go.
    if (!session_.waitForNoText("Format name will be")) fail("saving", "the question gone");
}

// Starts with the decimals question already up, whereas toDestination starts one Enter earlier, at
// the final prompt.
void Teacher::printToFile(const PrintPlan& plan) {
    giveAnswerDecimals(plan.answerDecimals);
    choosePages(plan.pages);
    chooseFile(plan.fileName, plan.overwrite);
    finishRun(plan.answers);
}

void Teacher::toDestination(int answerDecimals, int pages) {
    press("Enter", "Decimal places in answer");
    giveAnswerDecimals(answerDecimals);
    choosePages(pages);
}

void Teacher::giveAnswerDecimals(int decimals) {
    waitFor("Decimal places in answer: 0 thru");
    press(std::to_string(decimals), "<Esc> - reselect decimal places");
    press("Enter", "Number of pages to print (1 to 5)");
}

void Teacher::choosePages(int pages) {
    // More than one page raises a further question about the page mode, and Enter takes the mode
    // on offer. A single page goes straight to the destination menu.
    if (pages > 1) {
        press(std::to_string(pages), "Each different");
        press("Enter", "DESTINATION");
    } else {
        press("1", "DESTINATION");
    }
}

void Teacher::choosePrinter() {
    press("p", "ANSWERS");
}

void Teacher::chooseFile(std::string_view name, bool overwrite) {
    press("f", "Input file name");
    // The field has to be up before replaceField sends its keys.
    waitFor("<FILENAME.EXT");
    replaceField(name);
    // The flag must agree with the disk: if the file's existence differs from what it says, the
    // expected question or offer does not come and the step fails.
    if (overwrite) {
        press("Enter", " already exists - Overwrite Y/N");
        press("y", "ANSWERS");
    } else {
        press("Enter", "ANSWERS");
    }
}

void Teacher::finishRun(bool answers) {
    press(answers ? "Enter" : "Escape", "<Enter>");
    // The run counts as finished only when the answer offer has left the screen, not merely when
    // the next prompt has appeared.
    if (!session_.waitForNoText("ANSWERS")) fail("the answer offer", "the box gone");
}

void Teacher::leaveSetUp(const WorksheetPlan& plan) {
    if (plan.operation == "Variety") {
        press("Escape", "Select Mix");
        press("Escape", "Register");
    } else {
        press("Escape", "Register");
    }
    waitForMainBar();
}

void Teacher::openFormatsList() {
    openTitle("Worksheets", "Recall");
    press("r", "View list");
    press("v", "Name───────────────Type");
}

void Teacher::openActions(int entry) {
    // Entry 1 needs no move and entry 3 needs two. Each Down is waited for, because keys sent
    // ahead of the screen would be lost.
    for (int down = 1; down < entry; ++down) pressColoured("Down", colours(7, 4));
    press("Enter", "Locate");
}

void Teacher::useShippedFiles() {
    openTitle("Help", "Help Index");
    press("Enter", "GETTING STARTED");
    press("Escape", "Help Index");
    press("Escape", "<Esc> - exit            Arrow keys");
    openTitle("Utilitys", "Install printer");
    press("i", "Select Printer");
    // press waits for one text only, so the list entry is looked up separately, once, with no
    // further waiting.
    if (screen().find("Plain text") == std::string::npos)
        fail("i at Install printer", "Plain text in the printer list");
    press("e", "<Esc> - exit            Arrow keys");
}

void Teacher::exitProgram() {
    press("Escape", "Exit program: Y/N ?");
    // Sent without sendAndWait, as the program's end leaves no next screen to expect.
    session_.typeText("y");
    if (!session_.waitForExit()) fail("Y at the exit question", "the end of the program");
}

int columnOf(const std::string& row, std::string_view text) {
    std::size_t at = row.find(text);
    if (at == std::string::npos) return 0;
    int column = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and take no column. A text after one
    // box-drawing dash of 3 bytes is found at byte 3 but lies in column 2.
    for (std::size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
    return column;
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk, which the CR LF check and the 71-byte
    // record count depend on.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StepFailed("no file " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> crlfLines(const std::string& content) {
    if (!content.empty() && !content.ends_with("\r\n")) {
        std::size_t last = content.rfind("\r\n");
        // Quotes only the unfinished tail, from just after the last CR LF, or the whole content
        // when there is none.
        throw StepFailed("text after the last CR LF: \"" +
                         content.substr(last == std::string::npos ? 0 : last + 2) + "\"");
    }
    std::vector<std::string> lines = splitCrlfLines(content);
    // The pairs are gone after the split, so a CR or LF still inside a line stood alone in the
    // file.
    for (const std::string& line : lines)
        if (contains(line, "\n") || contains(line, "\r"))
            throw StepFailed("a line with a bare CR or LF: \"" + line + "\"");
    return lines;
}

std::string todaysDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes 10 characters and a terminating zero, so 16 bytes are enough.
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

// Reads two bytes, low one first, as a signed number: 2C 01 gives 300 and FF FF gives -1. The
// casts keep bytes from 80 up from being sign-extended into the result. An offset whose second
// byte lies past the record throws std::out_of_range.
std::int16_t SavedFormat::word(std::size_t offset) const {
    auto low = static_cast<unsigned char>(bytes.at(offset));
    auto high = static_cast<unsigned char>(bytes.at(offset + 1));
    return static_cast<std::int16_t>(low | (high << 8));
}

std::vector<SavedFormat> readFormatsFile(const std::filesystem::path& path) {
    std::string content = readFile(path);
    // An empty file passes and yields no formats. The check also guarantees that each cut below
    // gets a full 71 bytes.
    if (content.size() % 71 != 0)
        throw StepFailed(path.string() + " holds " + std::to_string(content.size()) +
                         " bytes, no whole number of 71-byte records");
    std::vector<SavedFormat> formats;
    for (std::size_t at = 0; at < content.size(); at += 71) {
        SavedFormat format;
        format.bytes = content.substr(at, 71);
        // Name and operation keep their padding; the remaining 36 bytes are reached through word,
        // whose offsets count from the start of the record.
        format.name = format.bytes.substr(0, 20);
        format.operation = format.bytes.substr(20, 15);
        formats.push_back(format);
    }
    return formats;
}

std::vector<std::string> trimmedNames(const std::vector<SavedFormat>& formats) {
    std::vector<std::string> names;
    for (const SavedFormat& format : formats) names.push_back(trimmed(format.name));
    return names;
}

WorksheetFile readWorksheetFile(const std::filesystem::path& path, int pages, int down) {
    std::vector<std::string> lines = crlfLines(readFile(path));
    std::size_t worksheetLines = static_cast<std::size_t>(pages) * WorksheetPageLines;
    // Must come before the paging loop, whose iterators would otherwise run past the end.
    if (lines.size() < worksheetLines)
        throw StepFailed(path.string() + " has " + std::to_string(lines.size()) +
                         " lines, fewer than " + std::to_string(pages) + " pages of 66");
    WorksheetFile file;
    file.setPageCodes = lines[0];
    for (int p = 0; p < pages; ++p) {
        auto first = lines.begin() + p * WorksheetPageLines;
        WorksheetPage page;
        page.lines.assign(first, first + WorksheetPageLines);
        // The first line of the first page is exempt, as it carries the page set-up codes stored
        // above.
        if ((p > 0 && !page.lines[0].empty()) || !page.lines[1].empty() || !page.lines[4].empty())
            throw StepFailed("page " + std::to_string(p + 1) + " header lines 1, 2, 5 not empty");
        if (page.lines[2].rfind("      ", 0) != 0 && !page.lines[2].empty())
            throw StepFailed("heading without its 6 blanks: \"" + page.lines[2] + "\"");
        page.heading = page.lines[2].size() > 6 ? page.lines[2].substr(6) : "";
        page.code = trimmed(page.lines[3]);
        file.pages.push_back(page);
    }
    // Four header lines, one line per row of problems, and the tail: 9 lines for 5 down. A wrong
    // `down` shifts every later page, which the header checks are there to catch.
    auto answerLines = static_cast<std::size_t>(4 + down + answerTail(down));
    std::size_t at = worksheetLines;
    // A file printed without answers has nothing left at this point, so the list stays empty.
    while (at < lines.size()) {
        // The remaining length is checked before the header lines are indexed.
        if (at + answerLines > lines.size())
            throw StepFailed("a short answer page at line " + std::to_string(at + 1));
        if (!lines[at].empty() || !lines[at + 1].empty() || !lines[at + 3].empty())
            throw StepFailed("answer header lines 1, 2, 4 not empty at line " +
                             std::to_string(at + 1));
        AnswerPage page;
        page.title = trimmed(lines[at + 2]);
        auto first = lines.begin() + static_cast<std::ptrdiff_t>(at) + 4;
        page.answers.assign(first, first + down);
        file.answerPages.push_back(page);
        at += answerLines;
    }
    return file;
}

std::vector<std::string> wrongAnswers(const WorksheetPage& page, const AnswerPage& answers,
                                      int across, int numbers, int answerDecimals) {
    std::vector<std::string> wrong;
    // The columns share 72 characters, so 4 across gives fields of 18; `across` must not be 0.
    int width = 72 / across;
    auto fieldWidth = static_cast<std::size_t>(width);
    auto answerWidth =
        static_cast<std::size_t>(std::min(width - answerDecimals - 1, 12) + 1 + answerDecimals);
    // The row count comes from the answer page, so both pages must have been read with the same
    // `down`.
    int down = static_cast<int>(answers.answers.size());
    auto rowLines = static_cast<std::size_t>(3 + rowGap(down));
    for (std::size_t r = 0; r < answers.answers.size(); ++r) {
        // Problems start below the 5 header lines: for 5 down the rows begin at indexes 5, 17, 29
        // and so on.
        std::size_t top = 5 + r * rowLines;
        for (std::size_t c = 0; c < static_cast<std::size_t>(across); ++c) {
            std::size_t from = 4 + c * fieldWidth;
            std::vector<std::string> operands;
            for (std::size_t n = 0; n < static_cast<std::size_t>(numbers); ++n)
                operands.push_back(trimmed(fieldOf(page.lines.at(top + n), from, fieldWidth)));
            std::string answer = trimmed(fieldOf(answers.answers[r], c * answerWidth, answerWidth));
            std::string shown =
                "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ":";
            for (const std::string& operand : operands) shown += " " + operand;
            shown += " = " + answer;
            // The sign stands in front of the last number, so `numbers` must be at least 1 for
            // there to be one.
            const std::string& last = operands.back();
            // A readable last operand has a sign and at least one more character; shorter ones are
            // reported and not worked out.
            if (last.size() < 2 || answer.empty()) {
                wrong.push_back(shown + " (missing)");
                continue;
            }
            char sign = last[0];
            double exact = std::strtod(operands[0].c_str(), nullptr);
            for (std::size_t n = 1; n < operands.size(); ++n) {
                // The sign is cut off the last operand only. The reference keeps the temporary
                // string alive to the end of the loop body.
                const std::string& text = n + 1 == operands.size() ? last.substr(1) : operands[n];
                double value = std::strtod(text.c_str(), nullptr);
                // The sign is read afresh for each problem, so one page may mix operations.
                // Anything but plus or minus multiplies; 12, 7 and +5 give 24.
                exact = sign == '+' ? exact + value : sign == '-' ? exact - value : exact * value;
            }
            if (!closeEnough(answer, exact, answerDecimals))
                wrong.push_back(shown + " (exactly " + std::to_string(exact) + ")");
        }
    }
    return wrong;
}

std::vector<std::string> wrongQuotients(const WorksheetPage& page, const AnswerPage& answers,
                                        int bottomDigits, int answerDecimals) {
    std::vector<std::string> wrong;
    // The answer fields follow from the digits, not from the columns across: 3 digits and 1
    // decimal give 3 + 3 + 1 + 1 = 8 characters.
    auto answerWidth = static_cast<std::size_t>(bottomDigits + 3 + 1 + answerDecimals);
    int down = static_cast<int>(answers.answers.size());
    auto rowLines = static_cast<std::size_t>(3 + rowGap(down));
    for (std::size_t r = 0; r < answers.answers.size(); ++r) {
        // A division problem takes a single line, one below the place where a stacked problem
        // starts: index 6, then 18 for 5 down.
        std::istringstream problems(page.lines.at(6 + r * rowLines));
        std::string divisor;
        std::string dividend;
        // Words are taken in pairs until the line runs out, so the number of columns comes from
        // the page itself.
        for (std::size_t c = 0; problems >> divisor >> dividend; ++c) {
            std::string answer = trimmed(fieldOf(answers.answers[r], c * answerWidth, answerWidth));
            std::string shown = "row " + std::to_string(r + 1) + " column " +
                                std::to_string(c + 1) + ": " + divisor + " " + dividend + " = " +
                                answer;
            // The bracket marks the dividend; a word without it means the pairing has slipped or
            // the layout differs.
            if (dividend.size() < 2 || dividend[0] != ')') {
                wrong.push_back(shown + " (unreadable)");
                continue;
            }
            // Skips the bracket before converting, so 4 and )36 give 9. A zero divisor yields
            // infinity or NaN, which closeEnough rejects, so the problem is listed as wrong.
            double exact =
                std::strtod(dividend.c_str() + 1, nullptr) / std::strtod(divisor.c_str(), nullptr);
            if (!closeEnough(answer, exact, answerDecimals))
                wrong.push_back(shown + " (exactly " + std::to_string(exact) + ")");
        }
    }
    return wrong;
}

}  // namespace e2e
