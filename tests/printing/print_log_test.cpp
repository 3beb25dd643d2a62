/*
 * Checks that a print record written as one line of JSON comes back unchanged, and that a line no
 * run could have written is refused. Good records come from sampleRecord(), which fills a format
 * and has the generator draw the problems; encodePrintRecord() turns them into a line and
 * decodePrintRecord() reads it back for expectSameRecord(). The refusal tests take such a good
 * line and change one place in its text, so they depend on the exact values the sample holds.
 * recordOpening() is checked apart, as it reads just the start of a line.
 */
#include "printing/print_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_run_support.h"
#include "printing/problem_generator.h"
#include "support/fixed_clock.h"

using namespace printtest;

namespace {

// A record as a run leaves it: problems drawn by the generator, a heading
// with PC characters, Set Page bytes with control codes.
PrintRecord sampleRecord(Operation operation = Operation::Addition, int pages = 3) {
    // A new generator and clock on each call make the sample come out the same every time; the
    // last test compares a decoded line with a second call.
    Random random;
    FixedClock clock;
    PrintRecord record;
    record.date = "2026-12-24";
    record.time = "09:15:02";
    record.destination = Destination::Printer;
    record.format = smallFormat(operation);
    // The format has to be complete before the problems are drawn from it below.
    record.format.problemsAcross = 4;
    record.settings.lineType = LineType::Solid;
    record.settings.numberPosition = NumberPosition::RightJustified;
    record.pageCount = pages;
    // The bytes 84, 81 and C4 are ä, ü and ─ in the PC character set, one byte each; in the log
    // line they must appear as UTF-8.
    record.heading = std::string("12-24-2026  Fr\x84ulein M\x81ller \xc4\xc4 Klasse 4");
    record.heading.resize(70, ' ');
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    record.setPageCodes = std::string("\x1b&l66P\0\xff", 8);
    // Page 1 gets code 401, page 2 gets 402 and so on; the edits further down look for these
    // numbers.
    for (int page = 1; page <= pages; ++page)
        record.codes[pageSlot(page)] = std::to_string(400 + page);
    record.problems =
        generateProblems(random, clock, record.format, pages, PageMode::EachDifferent).problems;
    return record;
}

// Addition with a middle number: three numbers a problem, two signs.
PrintRecord threeNumberRecord() {
    PrintRecord record = sampleRecord();
    record.format.middleDigits = 2;
    record.format.middleDecimals = 3;
    Random random;
    FixedClock clock;
    // The problems are drawn again, since those of the sample were made for a format without a
    // middle number.
    record.problems =
        generateProblems(random, clock, record.format, 3, PageMode::EachDifferent).problems;
    return record;
}

// Compares field by field, so that a failure names the field. Pages, rows and columns count from
// 1, and the limits are those of `a`, whose page count and format have been compared with `b` by
// then.
void expectSameRecord(const PrintRecord& a, const PrintRecord& b) {
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.destination, b.destination);
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.settings.lineType, b.settings.lineType);
    EXPECT_EQ(a.settings.divisionLayout, b.settings.divisionLayout);
    EXPECT_EQ(a.settings.numberPosition, b.settings.numberPosition);
    EXPECT_EQ(a.settings.decimalMark, b.settings.decimalMark);
    EXPECT_EQ(a.settings.typeSize, b.settings.typeSize);
    EXPECT_EQ(a.pageCount, b.pageCount);
    EXPECT_EQ(a.heading, b.heading);
    EXPECT_EQ(a.setPageCodes, b.setPageCodes);
    EXPECT_EQ(a.codes, b.codes);
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.failure, b.failure);
    EXPECT_EQ(a.answersPrinted, b.answersPrinted);
    for (int page = 1; page <= a.pageCount; ++page)
        for (int row = 1; row <= a.format.problemsDown; ++row)
            for (int column = 1; column <= a.format.problemsAcross; ++column) {
                const Problem& x = a.problems.at(page, row, column);
                const Problem& y = b.problems.at(page, row, column);
                // Exactly the same doubles: the pages are rebuilt from them.
                // The middle number is drawn for every problem but printed
                // only in Addition with a middle number.
                EXPECT_EQ(x.top, y.top);
                if (hasMiddleNumber(a.format)) {
                    EXPECT_EQ(x.middle, y.middle);
                }
                EXPECT_EQ(x.bottom, y.bottom);
                EXPECT_EQ(x.sign, y.sign);
            }
}

TEST(PrintLog, EveryOperationComesBackExactlyFromItsLine) {
    std::vector<PrintRecord> records;
    for (Operation name : {Operation::Addition, Operation::Subtraction, Operation::Multiplication,
                           Operation::Division, Operation::Variety}) {
        // Division gets five pages, the most a run can have, and the others two, so the number of
        // codes and page texts varies as well.
        records.push_back(sampleRecord(name, name == Operation::Division ? 5 : 2));
        // Layout 2 differs from the sample's 5, so a layout that was dropped and filled in again
        // with the default would show.
        if (name == Operation::Division) records.back().settings.divisionLayout = 2;
    }
    records.push_back(threeNumberRecord());
    // A failed run must keep its outcome, its message and the fact that no answers were printed.
    PrintRecord failed = sampleRecord();
    failed.outcome = RunOutcome::Failed;
    failed.failure = "PRINTER NOT READY";
    failed.answersPrinted = false;
    records.push_back(failed);
    for (const PrintRecord& record : records) {
        SCOPED_TRACE(operationName(record.format.operation));
        std::string line = encodePrintRecord(record);
        // The log is read line by line, so a line end inside a record would break it in two.
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one record, one line";
        PrintRecord back;
        ASSERT_TRUE(decodePrintRecord(line, back)) << line;
        expectSameRecord(record, back);
        // Encoding the decoded record again must give the same bytes, which also covers anything
        // expectSameRecord() leaves out.
        EXPECT_EQ(encodePrintRecord(back), line);
    }
}

// The decimal comma and a least type size are kept so that a reprint
// matches; a record of a run without them has neither and reads as before.
TEST(PrintLog, TheDecimalMarkAndTypeSizeComeBackWhenARunHadThem) {
    PrintRecord plain = sampleRecord();
    std::string plainLine = encodePrintRecord(plain);
    EXPECT_EQ(plainLine.find("decimalMark"), std::string::npos);
    EXPECT_EQ(plainLine.find("typeSize"), std::string::npos);
    PrintRecord marked = plain;
    marked.settings.decimalMark = ',';
    marked.settings.typeSize = 18.5;
    std::string line = encodePrintRecord(marked);
    PrintRecord back;
    ASSERT_TRUE(decodePrintRecord(line, back)) << line;
    expectSameRecord(marked, back);
    // An unknown mark, a number written as text and a size out of range: each must refuse the
    // whole record, not fall back to the default.
    for (const char* field : {"\"decimalMark\":\";\"", "\"typeSize\":\"18\"", "\"typeSize\":200"}) {
        std::string damaged = plainLine;
        // The field goes in front of "lineType", which puts it inside the "print" object where it
        // belongs. The plain line has neither field, so it is not there twice.
        damaged.insert(damaged.find("\"lineType\""), std::string(field) + ",");
        EXPECT_FALSE(decodePrintRecord(damaged, back)) << damaged;
    }
}

TEST(PrintLog, TheLineOpensWithWhenAndWhichCodesAndEndsWithThePagesAsText) {
    PrintRecord record = threeNumberRecord();
    // Fixed values make the text of the first two problems known. All of them are exact in binary,
    // so they are written without stray digits, and a middle number of 0 is still written, as in
    // "10.5+0+99.75".
    record.problems.at(1, 1, 1) = {45.25, 3.5, 7.125, Sign::Plus};
    record.problems.at(1, 1, 2) = {10.5, 0, 99.75, Sign::Plus};
    std::string line = encodePrintRecord(record);
    EXPECT_TRUE(line.starts_with(
        R"({"v":2,"date":"2026-12-24","time":"09:15:02","codes":["401","402","403"],)"))
        << line;
    // Numbers and signs are joined without blanks, and a blank ends each problem.
    EXPECT_NE(line.find(R"(,"pages":["45.25+3.5+7.125 10.5+0+99.75 )"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("\"]}"));
    EXPECT_NE(line.find("Fräulein Müller ── Klasse 4"), std::string::npos) << line;

    std::optional<RecordOpening> opening = recordOpening(line);
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->date, "2026-12-24");
    EXPECT_EQ(opening->time, "09:15:02");
    // The page count is the number of codes: three codes, three pages.
    EXPECT_EQ(opening->pageCount, 3);
    EXPECT_EQ(opening->codes[2], "403");
    // The first version has no codes after the time, so it has no opening to read.
    EXPECT_FALSE(recordOpening(R"({"v":1,"date":"2026-12-24","time":"09:15:02","to":"file")"));
    // One blank after a comma is enough to refuse the opening, which is matched character by
    // character; decodePrintRecord() still reads such a line.
    EXPECT_FALSE(recordOpening(R"({"v":2, "date":"2026-12-24")"));
}

// Replaces the first `from` in the line of a good record.
std::string edited(const std::string& from, const std::string& to,
                   const PrintRecord& record = sampleRecord()) {
    std::string line = encodePrintRecord(record);
    std::size_t at = line.find(from);
    // Were the text missing, the good line would go back unchanged, so the failure is reported
    // here with the text that was looked for.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

// The line of a good one-page record with its first problem replaced.
std::string withFirstProblem(const std::string& problem) {
    std::string line = encodePrintRecord(sampleRecord(Operation::Addition, 1));
    // The searched text is 11 characters long, so `first` is the first character of the first
    // problem, which ends at the next blank.
    std::size_t first = line.find(",\"pages\":[\"") + 11;
    return line.replace(first, line.find(' ', first) - first, problem);
}

// The line of a good three-page record without its last page's text.
std::string withoutLastPage() {
    std::string line = encodePrintRecord(sampleRecord());
    // The last "," between quotes separates the last two page texts, as the pages close the line.
    // Cutting there and putting the ending back leaves valid JSON with three codes and two pages.
    return line.substr(0, line.rfind("\",\"")) + "\"]}";
}

TEST(PrintLog, LinesNoRunCouldHaveWrittenAreRefused) {
    std::string good = encodePrintRecord(sampleRecord());
    // Most lines are good but for one place. U+2190 is the PC character set's picture for byte 27,
    // so that heading would decode to an escape. In the case of the shared quote, the opening and
    // the end of the pages overlap in one character. In the last case a second list of codes
    // follows the opening, which says 401 where the list says 999.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not json", "Addition 417-1"},
        {"cut short by a crash", good.substr(0, good.size() / 2)},
        {"an array", "[1,2,3]"},
        {"another version", edited("\"v\":2", "\"v\":3")},
        {"no date", edited("\"date\":\"2026-12-24\",", "")},
        {"a date of words", edited("2026-12-24", "yesterday!")},
        {"a month that never was", edited("2026-12-24", "2026-99-99")},
        {"the 29th of February of a common year", edited("2026-12-24", "2026-02-29")},
        {"a time that never was", edited("09:15:02", "99:99:99")},
        {"unknown operation", edited("\"Addition\"", "\"Fractions\"")},
        {"eleven across", edited("\"problemsAcross\":4", "\"problemsAcross\":11")},
        {"a fraction for a count", edited("\"problemsAcross\":4", "\"problemsAcross\":4.5")},
        {"a digit count of 32767", edited("\"topDigits\":2", "\"topDigits\":32767")},
        {"answer decimals beyond the format",
         edited("\"answerDecimals\":1", "\"answerDecimals\":9")},
        {"a range the generator refuses",
         edited("\"rangeMin\":[10,10,10]", "\"rangeMin\":[100,10,10]")},
        {"a line type no picker offers", edited("\"lineType\":196", "\"lineType\":44")},
        {"division layout 7", edited("\"divisionLayout\":5", "\"divisionLayout\":7")},
        {"a two-digit code", edited("\"401\"", "\"99\"")},
        {"a code of letters", edited("\"401\"", "\"abc\"")},
        {"a heading with an escape", edited("Klasse", "Kla\u2190se")},
        {"a set-up byte above 255", edited("\"setPage\":[27", "\"setPage\":[256")},
        {"no pages", edited("\"pages\":[", "\"pages\":[],\"x\":[")},
        {"the pages' opening and end sharing a quote",
         good.substr(0, good.find(",\"pages\":[")) + ",\"pages\":[\"]}"},
        {"fewer pages than codes", withoutLastPage()},
        {"9999.9 in a two-digit field", withFirstProblem("9999.9+12.5")},
        {"more places than the field", withFirstProblem("12.55+12.5")},
        {"a leading zero", withFirstProblem("012.5+12.5")},
        {"a negative number", withFirstProblem("-12.5+12.5")},
        {"a sign of another operation", withFirstProblem("12.5x12.5")},
        {"no sign", withFirstProblem("12.5")},
        {"an opening that the record contradicts",
         edited("\"to\":", "\"codes\":[\"999\",\"402\",\"403\"],\"to\":")},
    };
    for (const auto& [why, line] : cases) {
        PrintRecord record;
        EXPECT_FALSE(decodePrintRecord(line, record)) << why << "\n" << line;
    }
}

TEST(PrintLog, ADivisorOfZeroIsRefused) {
    PrintRecord division = sampleRecord(Operation::Division, 1);
    division.format.rangeMin[1] = 0;
    // In a division the top number is the divisor, so this asks for 12.5 divided by 0.
    division.problems.at(1, 1, 1) = {0, 0, 12.5, Sign::Divide};
    PrintRecord back;
    EXPECT_FALSE(decodePrintRecord(encodePrintRecord(division), back));
    // Nothing else changes, so a record accepted now shows that it was the zero that had it
    // refused.
    division.problems.at(1, 1, 1).top = 0.5;
    EXPECT_TRUE(decodePrintRecord(encodePrintRecord(division), back));
}

TEST(PrintLog, RecordsOfTheFirstVersionAndLinesReformattedStillRead) {
    // As the program wrote the log before pages became text.
    const std::string firstVersion =
        R"({"v":1,"date":"2026-12-24","time":"02:55:17","to":"file","format":{"operation":)"
        R"("Addition","problemsAcross":1,"problemsDown":1,"topDigits":2,"middleDigits":0,)"
        R"("bottomDigits":2,"topDecimals":1,"middleDecimals":0,"bottomDecimals":1,)"
        R"("answerDecimals":1,"rangeMin":[10,10,10],"rangeMax":[99,99,99]},"print":)"
        R"({"lineType":45,"divisionLayout":5,"numberPosition":4},"heading":"Mrs. Brown",)"
        R"("setPage":[27,69],"pages":[{"code":"417","problems":[[[45.5,12.1,12.5,"+"]]]}]})";
    PrintRecord record;
    ASSERT_TRUE(decodePrintRecord(firstVersion, record));
    // In this version each page holds its own code and its problems as arrays of top, middle,
    // bottom and sign.
    EXPECT_EQ(record.codes[0], "417");
    EXPECT_EQ(record.problems.at(1, 1, 1).top, 45.5);
    // The bytes are stored as decimal numbers: 27 is hex 1B and 69 is hex 45.
    EXPECT_EQ(record.setPageCodes, "\x1b\x45");
    std::string beyondItsField = firstVersion;
    // 45.55 has two decimal places where "topDecimals" allows one, so the limits of the format
    // hold for old records too.
    beyondItsField.replace(beyondItsField.find("45.5"), 4, "45.55");
    EXPECT_FALSE(decodePrintRecord(beyondItsField, record));

    // Spaced out by a tool that reads JSON: read the slow way, the same.
    std::string line = encodePrintRecord(sampleRecord());
    std::string spaced;
    // Each comma gets a blank after it. No text in the sample contains a comma, so the values
    // themselves stay as they were.
    for (char c : line) spaced += c == ',' ? std::string(", ") : std::string(1, c);
    PrintRecord back;
    ASSERT_TRUE(decodePrintRecord(spaced, back)) << spaced;
    expectSameRecord(sampleRecord(), back);
}

}  // namespace
