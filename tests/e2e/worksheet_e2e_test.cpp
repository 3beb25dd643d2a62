// A teacher's main road through the real program: a worksheet of each
// operation set up through "Worksheets", "Create", printed with answers to a
// file and to the printer, and saved as a format.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_files.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs that splitCrlfLines and the byte offsets in these tests depend
// on. A file that can't be opened gives an empty string, so a missing print-out shows up later as
// a wrong length.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Strips blanks only; tabs and a stray CR stay and make the later comparison fail. Text of nothing
// but blanks becomes empty.
std::string trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Splits at any run of whitespace, so the padding between columns doesn't matter; "  12.50   3.75"
// gives two words.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// Three problems across and four down, answers with two places: 66 lines per
// worksheet page (5 header lines, 4 rows of 15 lines, 1 blank line) and 8
// per answer page (4 header lines and 4 rows of answers).
constexpr int across = 3;
constexpr int down = 4;
constexpr int pageLines = 66;
constexpr int answerLines = 8;
constexpr int rowLines = 15;
// 72 / 3 gives 24 characters for each problem; field() cuts the lines by this width.
constexpr int fieldWidth = 72 / across;

// One row of test data: the keys to type for an operation and the names to store it under. The
// labels are the tails of the prompts and createWorksheet puts the common beginning before them.
// Three entries in digits also tell problemsOfRow that a middle number is printed.
struct Worksheet {
    std::string operation;
    std::string menuKey;  // its hot letter in the Create list
    // (prompt label, key) in the order the digits and decimal screens ask.
    std::vector<std::pair<std::string, std::string>> digits;
    std::vector<std::pair<std::string, std::string>> decimals;
    // Both names are typed from Home over the text already in the field, so a shorter one would
    // leave the tail of that text behind. "FILENAME.EXT" has 12 characters and "Format name ?" has
    // 13; 20 is the width of the name in a saved record.
    std::string fileName;    // 12 characters, typed over "FILENAME.EXT"
    std::string formatName;  // 13 to 20 characters, typed over "Format name ?"
};

// The order counts: the printer tests take Addition by index 0 and Division by index 3. The list
// is built on the first call and lives to the end of the run, so references into it stay valid.
const std::vector<Worksheet>& fiveWorksheets() {
    static const std::vector<Worksheet> sheets = {
        {"Addition",
         "a",
         {{"top number", "2"}, {"middle number", "2"}, {"bottom number", "1"}},
         {{"top #", "1"}, {"middle #", "2"}, {"bottom #", "2"}},
         "ADDITION.TXT",
         "Adding decimals"},
        {"Subtraction",
         "s",
         {{"top number", "2"}, {"bottom number", "2"}},
         {{"top #", "2"}, {"bottom #", "1"}},
         "SUBTRACT.TXT",
         "Taking away 2x2"},
        {"Multiplication",
         "m",
         {{"top number", "2"}, {"bottom number", "1"}},
         {{"top #", "2"}, {"bottom #", "1"}},
         "MULTIPLY.TXT",
         "Times tables 2x1"},
        {"Division",
         "d",
         {{"divisor", "1"}, {"dividend", "2"}},
         {{"divisor", "1"}, {"dividend", "2"}},
         "DIVISION.TXT",
         "Sharing 1 by 2"},
        {"Variety",
         "v",
         {{"top number", "2"}, {"bottom number", "2"}},
         {{"top #", "2"}, {"bottom #", "1"}},
         "VARIETY1.TXT",
         "Mixed bag week 3"},
    };
    return sheets;
}

// Drives the program as a teacher does: every key waits for the screen that
// asks for it, since screens discard keys typed ahead.
class Teacher {
  public:
    using Result = ::testing::AssertionResult;

    explicit Teacher(TmuxSession& session) : s_(session) {}

    // The failure carries the whole screen, so a road that stops half way shows where it stood.
    Result sees(std::string_view text) {
        if (s_.waitForText(text)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no \"" << text << "\" on\n" << s_.screen();
    }
    // Characters typed once the prompt shows.
    Result answer(std::string_view prompt, std::string_view text) {
        Result shown = sees(prompt);
        if (shown) s_.typeText(text);
        return shown;
    }
    // A key by its tmux name once the prompt shows.
    Result press(std::string_view prompt, std::string_view key) {
        Result shown = sees(prompt);
        if (shown) s_.sendKeys({key});
        return shown;
    }

    // From the main menu bar to the final prompt of the set-up.
    Result createWorksheet(const Worksheet& w) {
        if (Result r = press("Register", "Enter"); !r) return r;
        if (Result r = press("Create", "Enter"); !r) return r;
        if (Result r = answer("Multiplication", w.menuKey); !r) return r;
        for (const auto& [label, key] : w.digits)
            if (Result r = answer("Number of digits in " + label, key); !r) return r;
        if (Result r = press("<Enter> - finished", "Enter"); !r) return r;
        // Multiplication asks one question more than the others here; without this answer the wait
        // for the range prompt would run out.
        if (w.operation == "Multiplication") {
            if (Result r = answer("Must be >= bottom", "m"); !r) return r;
        }
        if (Result r = press("<Esc> - reselect ranges", "Enter"); !r) return r;
        for (const auto& [label, key] : w.decimals)
            if (Result r = answer("Number of decimal places in " + label, key); !r) return r;
        if (Result r = press("<Esc> - reselect decimal places", "Enter"); !r) return r;
        if (Result r = answer("problems across page", std::to_string(across)); !r) return r;
        // Waits until the typed number stands after the prompt's closing bracket, here ") 3", so
        // that Enter can't overtake the digit.
        if (Result r = press(") " + std::to_string(across), "Enter"); !r) return r;
        if (Result r = answer("problems down page", std::to_string(down)); !r) return r;
        if (Result r = press(") " + std::to_string(down), "Enter"); !r) return r;
        if (Result r = press("<Esc> - reselect number of problems", "Enter"); !r) return r;
        // Variety has its own list for choosing the mix before the final prompt.
        if (w.operation == "Variety") {
            if (Result r = answer("Select Mix", "3"); !r) return r;
        }
        return sees("<Enter> - print worksheets");
    }

    // From the final prompt: answer decimals 2, `pages` pages each different,
    // to the file `fileName` or (empty name) to the printer, with or without
    // the answer sheet; back at the final prompt.
    Result print(int pages, const std::string& fileName, bool answers) {
        // Sent without a wait: the caller must already be at the final prompt. createWorksheet,
        // print and saveFormat each return only after seeing it, so they can follow one another.
        s_.sendKeys({"Enter"});
        if (Result r = answer("Decimal places in answer", "2"); !r) return r;
        if (Result r = press("<Esc> - reselect decimal places", "Enter"); !r) return r;
        if (Result r = answer("Number of pages to print (1 to 5)", std::to_string(pages)); !r)
            return r;
        // A single page brings no question about different pages, so waiting for it would fail.
        if (pages > 1) {
            if (Result r = press("Each different", "Enter"); !r) return r;
        }
        if (fileName.empty()) {
            if (Result r = answer("DESTINATION", "p"); !r) return r;
        } else {
            if (Result r = answer("DESTINATION", "f"); !r) return r;
            // Home moves to the start of the offered name so that typing replaces it from the
            // first character.
            if (Result r = press("FILENAME.EXT", "Home"); !r) return r;
            s_.typeText(fileName);
            // The "<" before the name proves that it starts at the left edge of the field and has
            // arrived in full before Enter accepts it.
            if (Result r = press("<" + fileName, "Enter"); !r) return r;
        }
        if (Result r = press(" ANSWERS ", answers ? "Enter" : "Escape"); !r) return r;
        return sees("<Enter> - print worksheets");
    }

    // Like print, it starts with an unwaited key and so must be called at the final prompt, and it
    // returns there.
    Result saveFormat(const std::string& name) {
        s_.sendKeys({"F10"});
        if (Result r = press("Format name ?", "Home"); !r) return r;
        s_.typeText(name);
        if (Result r = press("<" + name, "Enter"); !r) return r;
        if (Result r = answer("Format name will be <" + name + "> Y/N", "y"); !r) return r;
        return sees("<Enter> - print worksheets");
    }

    // Esc at the final prompt. Variety reopens its mix list first; the list
    // stays on the screen meanwhile, so only its key line tells it is open.
    Result leaveSetup(const Worksheet& w) {
        s_.sendKeys({"Escape"});
        if (w.operation == "Variety") {
            if (Result r = press("Arrow keys (↓ ↑) to move", "Escape"); !r) return r;
        }
        // The arrow hint belongs to the main menu bar, the place from which createWorksheet can
        // start again.
        return sees("(←↓→) to move");
    }

  private:
    // Not owned; the session must outlive the teacher, so the tests declare it first.
    TmuxSession& s_;
};

// std::stod stops at the first character it can't use, so "12x" would pass as 12; comparing the
// used length catches that. Text without any number makes it throw, which gtest reports as a
// failure of the test.
double number(const std::string& text) {
    std::size_t used = 0;
    double value = std::stod(text, &used);
    EXPECT_EQ(used, text.size()) << "not a plain number: \"" << text << "\"";
    return value;
}

// Holds what was read back from paper. The sign is "+", "-", "x" or "div"; middle stays 0 when
// only two numbers are printed, so addition can add it regardless.
struct Problem {
    std::string sign;
    double top = 0, middle = 0, bottom = 0;  // divisor and dividend in Division
};

double exactAnswer(const Problem& p) {
    if (p.sign == "+") return p.top + p.middle + p.bottom;
    if (p.sign == "-") return p.top - p.bottom;
    if (p.sign == "x") return p.top * p.bottom;
    return p.bottom / p.top;
}

// Columns count from 1 and start at index 4, 28 and 52. A line that ends before the column gives
// an empty field instead of the exception substr would throw.
std::string field(const std::string& line, int column) {
    std::size_t start = 4 + static_cast<std::size_t>(fieldWidth * (column - 1));
    return start < line.size() ? line.substr(start, fieldWidth) : std::string();
}

// The problems of one row of a worksheet page, read back from its lines.
std::vector<Problem> problemsOfRow(const std::vector<std::string>& lines, std::size_t first,
                                   const Worksheet& w) {
    std::vector<Problem> row;
    if (w.operation == "Division") {
        // "divisor )dividend" under an overline of underscores.
        EXPECT_NE(lines[first].find("_____"), std::string::npos) << lines[first];
        std::string problemLine = lines[first + 1];
        // Turning the bracket into a blank lets words() split "4 )2.5" into divisor and dividend
        // however they are spaced.
        for (char& c : problemLine)
            if (c == ')') c = ' ';
        std::vector<std::string> numbers = words(problemLine);
        EXPECT_EQ(numbers.size(), 2u * across) << lines[first + 1];
        // Takes the numbers in pairs; the i + 1 bound keeps an odd count, already reported above,
        // from reading past the end.
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
            row.push_back({"div", number(numbers[i]), 0, number(numbers[i + 1])});
        return row;
    }
    bool middle = w.digits.size() == 3;
    // The bottom number is on the third line of a problem with a middle number and on the second
    // otherwise; the rule follows directly below it.
    std::size_t bottomLine = first + (middle ? 2 : 1);
    for (int c = 1; c <= across; ++c) {
        Problem p;
        p.top = number(trim(field(lines[first], c)));
        if (middle) p.middle = number(trim(field(lines[first + 1], c)));
        std::string bottom = trim(field(lines[bottomLine], c));
        EXPECT_FALSE(bottom.empty()) << lines[bottomLine];
        // Skipping leaves the row short, which the callers notice when they compare its size with
        // across.
        if (bottom.empty()) continue;
        // The sign is the first character of the bottom line: "+ 1.25" splits into "+" and 1.25.
        p.sign = bottom.substr(0, 1);
        p.bottom = number(trim(bottom.substr(1)));
        std::string rule = trim(field(lines[bottomLine + 1], c));
        EXPECT_EQ(rule, std::string(rule.size(), '-')) << lines[bottomLine + 1];
        // An empty rule would pass the comparison above, since it equals zero dashes; the minimum
        // length rules that out.
        EXPECT_GE(rule.size(), 4u);
        row.push_back(p);
    }
    return row;
}

// The sign read from the page is looked for inside this text, so Variety accepts any one of its
// three signs.
std::string expectedSigns(const std::string& operation) {
    if (operation == "Addition") return "+";
    if (operation == "Subtraction") return "-";
    if (operation == "Multiplication") return "x";
    if (operation == "Division") return "div";
    return "+-x";
}

// Two worksheet pages and their two answer pages: page codes, the problems
// of every row and the answers printed for them.
void checkWorksheetWithAnswers(const std::vector<std::string>& lines, const Worksheet& w) {
    // 2 * 66 + 2 * 8 = 148 lines. This has to be fatal because the code below indexes by fixed
    // positions. A fatal failure leaves only this function; the calling test carries on.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * pageLines + 2 * answerLines));
    EXPECT_EQ(lines[0], "") << "no printer installed, so no codes";
    // Six blanks, a number from 100 to 999, a dash and the page number. The number is captured
    // because the answer sheet must repeat it.
    const std::regex codeLine("      ([1-9][0-9][0-9])-([12])");
    const std::regex twoPlaces("[0-9]+\\.[0-9][0-9]");
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        auto top = static_cast<std::size_t>((page - 1) * pageLines);
        EXPECT_EQ(lines[top + 1], "");
        EXPECT_EQ(lines[top + 2], "") << "no header file, so a blank heading";
        std::smatch code;
        ASSERT_TRUE(std::regex_match(lines[top + 3], code, codeLine)) << lines[top + 3];
        EXPECT_EQ(code[2], std::to_string(page));
        auto answers = static_cast<std::size_t>(2 * pageLines + (page - 1) * answerLines);
        EXPECT_EQ(lines[answers + 2], "      ANSWER SHEET  " + code[1].str() + "-" +
                                          std::to_string(page) + "  " + w.operation);
        for (std::size_t r = 1; r <= down; ++r) {
            std::vector<Problem> problems = problemsOfRow(lines, top + 5 + rowLines * (r - 1), w);
            std::vector<std::string> printed = words(lines[answers + 3 + r]);
            // Both sizes are fatal checks since the loop below indexes the two lists side by side.
            ASSERT_EQ(problems.size(), static_cast<std::size_t>(across)) << "row " << r;
            ASSERT_EQ(printed.size(), static_cast<std::size_t>(across)) << lines[answers + 3 + r];
            for (std::size_t c = 0; c < across; ++c) {
                const Problem& p = problems[c];
                EXPECT_NE(expectedSigns(w.operation).find(p.sign), std::string::npos) << p.sign;
                if (p.sign == "-") {
                    EXPECT_GE(p.top, p.bottom);
                }
                EXPECT_TRUE(std::regex_match(printed[c], twoPlaces)) << printed[c];
                // Rounding to two places moves a value by 0.005 at most, and 1e-9 allows for
                // binary fractions. An exact 0.625 may thus be printed as 0.62 or 0.63.
                EXPECT_NEAR(number(printed[c]), exactAnswer(p), 0.005 + 1e-9)
                    << "row " << r << " column " << c + 1 << ": " << p.top << " " << p.sign << " "
                    << p.bottom;
            }
        }
        // Only for page 1: for page 2 the index would be 148, one past the last line.
        if (page == 1) {
            EXPECT_EQ(lines[answers + answerLines], "") << "the next answer page starts here";
        }
    }
}

// Record of `name` in the formats file, or empty.
std::string formatRecord(const std::string& file, const std::string& name) {
    // Records are 71 bytes, end to end without separators, with the name padded to 20 in front. An
    // incomplete record at the end is ignored.
    for (std::size_t at = 0; at + 71 <= file.size(); at += 71)
        if (trim(file.substr(at, 20)) == name) return file.substr(at, 71);
    return {};
}

// Reads a signed 16-bit number, low byte first: bytes 3 and 0 give 3. The casts to unsigned char
// stop a byte above 127 from spreading its sign into the high half.
int word16(const std::string& record, std::size_t offset) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(record[offset]) |
                                     (static_cast<unsigned char>(record[offset + 1]) << 8));
}

class WorksheetRoad : public ::testing::Test {
  protected:
    // A skip in SetUp keeps the test body from running, so no session is opened without tmux.
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(WorksheetRoad, EachOperationPrintedToAFileWithAnswersAndSaved) {
    TmuxSession s;
    Teacher teacher(s);
    // All five share one session, so each saved format must be added to the formats file without
    // losing the earlier ones: 5 * 71 = 355 bytes at the end.
    for (const Worksheet& w : fiveWorksheets()) {
        SCOPED_TRACE(w.operation);
        ASSERT_TRUE(teacher.createWorksheet(w));
        ASSERT_TRUE(teacher.print(2, w.fileName, true));
        checkWorksheetWithAnswers(splitCrlfLines(readBytes(s.workingDirectory() / w.fileName)), w);
        ASSERT_TRUE(teacher.saveFormat(w.formatName));
        ASSERT_TRUE(teacher.leaveSetup(w));
    }
    std::string formats = readBytes(s.workingDirectory() / "SUMWELL3.DAT");
    EXPECT_EQ(formats.size(), 71u * fiveWorksheets().size());
    for (const Worksheet& w : fiveWorksheets()) {
        SCOPED_TRACE(w.formatName);
        std::string record = formatRecord(formats, w.formatName);
        ASSERT_EQ(record.size(), 71u);
        EXPECT_EQ(record.substr(0, 20), w.formatName + std::string(20 - w.formatName.size(), ' '));
        EXPECT_EQ(trim(record.substr(20, 15)), w.operation);
        EXPECT_EQ(word16(record, 35), across);
        EXPECT_EQ(word16(record, 37), down);
        // Only the first number's digits and decimals are compared; for Addition the four words
        // are 3, 4, 2 and 1.
        EXPECT_EQ(word16(record, 39), std::stoi(w.digits.front().second));
        EXPECT_EQ(word16(record, 45), std::stoi(w.decimals.front().second));
    }
}

TEST_F(WorksheetRoad, PrinterGetsTheSetPageCodesOfTheInstalledPrinterFirst) {
    TmuxOptions options;
    options.environment = {{"SUMWELL_PRINTER", "printer.out"}};
    TmuxSession s(options);
    // Written after the session exists, because it goes into that session's directory, and before
    // any key is sent. The temporary stream closes at the end of the statement, so the file is
    // complete by then.
    std::ofstream(s.workingDirectory() / "SUMWELL3.PRN", std::ios::binary)
        << "Laser\r\nSet Page,27,38,108,54,54,68\r\nBold,27,69\r\n";
    Teacher teacher(s);
    const Worksheet& addition = fiveWorksheets()[0];
    ASSERT_TRUE(teacher.createWorksheet(addition));
    ASSERT_TRUE(teacher.print(1, "", true));

    std::string bytes = readBytes(s.workingDirectory() / "printer.out");
    // The six decimal codes of the Set Page line arrive as single bytes, followed by the line end
    // of the empty first line.
    ASSERT_EQ(bytes.substr(0, 8), "\x1b&l66D\r\n");
    // Drops just the six code bytes and keeps the CR LF, so line numbers match those of a page
    // without codes.
    std::vector<std::string> lines = splitCrlfLines(bytes.substr(6));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(pageLines + answerLines));
    EXPECT_EQ(lines[2], std::string(6, ' ')) << "no header file: 6 blanks and an empty heading";
    std::smatch code;
    ASSERT_TRUE(std::regex_match(lines[3], code, std::regex("      ([1-9][0-9][0-9])-1")))
        << lines[3];
    EXPECT_EQ(lines[pageLines + 2], "      ANSWER SHEET  " + code[1].str() + "-1  Addition");
    EXPECT_EQ(words(lines[pageLines + 4]).size(), static_cast<std::size_t>(across));
}

TEST_F(WorksheetRoad, PrinterCommandReceivesThePages) {
    TmuxOptions options;
    // The leading "|" makes the rest a command that gets the pages on its input; here it copies
    // them to a file for the test to read.
    options.environment = {{"SUMWELL_PRINTER", "|cat > piped.out"}};
    TmuxSession s(options);
    Teacher teacher(s);
    const Worksheet& division = fiveWorksheets()[3];
    ASSERT_TRUE(teacher.createWorksheet(division));
    ASSERT_TRUE(teacher.print(1, "", false));

    std::vector<std::string> lines = splitCrlfLines(readBytes(s.workingDirectory() / "piped.out"));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(pageLines)) << "no answer pages";
    EXPECT_EQ(lines[0], "") << "no printer installed, so no codes";
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("      [1-9][0-9][0-9]-1"))) << lines[3];
    EXPECT_EQ(problemsOfRow(lines, 5, division).size(), static_cast<std::size_t>(across));
}

}  // namespace
