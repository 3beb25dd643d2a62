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
    Random random;
    FixedClock clock;
    PrintRecord record;
    record.date = "2026-12-24";
    record.time = "09:15:02";
    record.destination = Destination::Printer;
    record.format = smallFormat(operation);
    record.format.problemsAcross = 4;
    record.settings.lineType = LineType::Solid;
    record.settings.numberPosition = NumberPosition::RightJustified;
    record.pageCount = pages;
    record.heading = std::string("12-24-2026  Fr\x84ulein M\x81ller \xc4\xc4 Klasse 4");
    record.heading.resize(70, ' ');
    record.setPageCodes = std::string("\x1b&l66P\0\xff", 8);
    for (int page = 1; page <= pages; ++page) record.codes[page - 1] = std::to_string(400 + page);
    record.problems =
        generateProblems(random, clock, record.format, pages, PageMode::EachDifferent).problems;
    return record;
}

void expectSameRecord(const PrintRecord& a, const PrintRecord& b) {
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.destination, b.destination);
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.settings.lineType, b.settings.lineType);
    EXPECT_EQ(a.settings.divisionLayout, b.settings.divisionLayout);
    EXPECT_EQ(a.settings.numberPosition, b.settings.numberPosition);
    EXPECT_EQ(a.pageCount, b.pageCount);
    EXPECT_EQ(a.heading, b.heading);
    EXPECT_EQ(a.setPageCodes, b.setPageCodes);
    EXPECT_EQ(a.codes, b.codes);
    for (int page = 1; page <= a.pageCount; ++page)
        for (int row = 1; row <= a.format.problemsDown; ++row)
            for (int column = 1; column <= a.format.problemsAcross; ++column) {
                const Problem& x = a.problems.at(page, row, column);
                const Problem& y = b.problems.at(page, row, column);
                // Exactly the same doubles: the pages are rebuilt from them.
                EXPECT_EQ(x.top, y.top);
                EXPECT_EQ(x.middle, y.middle);
                EXPECT_EQ(x.bottom, y.bottom);
                EXPECT_EQ(x.sign, y.sign);
            }
}

TEST(PrintLog, EveryOperationComesBackExactlyFromItsLine) {
    for (Operation name : {Operation::Addition, Operation::Subtraction, Operation::Multiplication,
                           Operation::Division, Operation::Variety}) {
        SCOPED_TRACE(operationName(name));
        PrintRecord record = sampleRecord(name, name == Operation::Division ? 5 : 2);
        if (name == Operation::Division) record.settings.divisionLayout = 2;
        std::string line = encodePrintRecord(record);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one record, one line";
        PrintRecord back;
        ASSERT_TRUE(decodePrintRecord(line, back)) << line;
        expectSameRecord(record, back);
    }
}

TEST(PrintLog, TheHeadingIsReadableTextInTheLine) {
    std::string line = encodePrintRecord(sampleRecord());
    EXPECT_NE(line.find("Fräulein Müller ── Klasse 4"), std::string::npos) << line;
    EXPECT_NE(line.find("\"code\":\"401\""), std::string::npos);
}

// Replaces the first `from` in the line of a good record.
std::string edited(const std::string& from, const std::string& to) {
    std::string line = encodePrintRecord(sampleRecord());
    std::size_t at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

TEST(PrintLog, LinesNoRunCouldHaveWrittenAreRefused) {
    std::string good = encodePrintRecord(sampleRecord());
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not json", "Addition 417-1"},
        {"cut short by a crash", good.substr(0, good.size() / 2)},
        {"an array", "[1,2,3]"},
        {"another version", edited("\"v\":1", "\"v\":2")},
        {"no date", edited("\"date\":\"2026-12-24\",", "")},
        {"a date of words", edited("2026-12-24", "yesterday!")},
        {"unknown operation", edited("\"Addition\"", "\"Fractions\"")},
        {"eleven across", edited("\"problemsAcross\":4", "\"problemsAcross\":11")},
        {"a fraction for a count", edited("\"problemsAcross\":4", "\"problemsAcross\":4.5")},
        {"answer decimals beyond the format",
         edited("\"answerDecimals\":1", "\"answerDecimals\":9")},
        {"a range the generator refuses",
         edited("\"rangeMin\":[10,10,10]", "\"rangeMin\":[100,10,10]")},
        {"a line type no picker offers", edited("\"lineType\":196", "\"lineType\":44")},
        {"division layout 7", edited("\"divisionLayout\":5", "\"divisionLayout\":7")},
        {"a two-digit code", edited("\"code\":\"401\"", "\"code\":\"99\"")},
        {"a code of letters", edited("\"code\":\"401\"", "\"code\":\"abc\"")},
        {"a negative number", edited("[[[", "[[[-")},
        {"a sign of another operation", edited("\"+\"]", "\"x\"]")},
        {"a set-up byte above 255", edited("\"setPage\":[27", "\"setPage\":[256")},
        {"no pages", edited("\"pages\":[", "\"pages\":[],\"x\":[")},
    };
    for (const auto& [why, line] : cases) {
        PrintRecord record;
        EXPECT_FALSE(decodePrintRecord(line, record)) << why;
    }
}

TEST(PrintLog, ADamagedLineCostsOnlyItsOwnRecord) {
    std::string a = encodePrintRecord(sampleRecord(Operation::Addition));
    std::string b = encodePrintRecord(sampleRecord(Operation::Division));
    // Line 2 was cut by a crash; the next append started a line of its own.
    std::string text = a + "\n" + b.substr(0, 100) + "\n" + b + "\r\n\n" + "{}\n" + a;
    PrintLog log = readPrintLog(text);
    ASSERT_EQ(log.runs.size(), 3u);
    EXPECT_EQ(log.runs[0].line, 1);
    EXPECT_EQ(log.runs[1].line, 3);
    EXPECT_EQ(log.runs[1].record.format.operation, Operation::Division);
    EXPECT_EQ(log.runs[2].line, 6);
    EXPECT_EQ(log.damagedLines, (std::vector<int>{2, 5}));
}

}  // namespace
