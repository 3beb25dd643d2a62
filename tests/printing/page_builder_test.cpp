/*
 * Checks what the page builder lays out, character by character, and how the delivery step behaves
 * when a printer write fails. The layout tests fill a problem set, build worksheet or answer pages
 * from a plan, turn them into text and compare lines and columns with hand-counted strings.
 * Worksheet columns rest on a left margin of 4 and equal fields after it, such as 24 wide for
 * three across. The delivery tests send such pages to a fake printer told beforehand which write
 * to fail, then look at the outcome and at the bytes that got out.
 */
#include "printing/page_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "print_run_support.h"
#include "printing/layout_geometry.h"
#include "printing/page_delivery.h"
#include "printing/page_text.h"
#include "printing/screen_watcher.h"
#include "shell/base/blanks.h"
#include "shell/base/error_numbers.h"
#include "shell/base/key.h"
#include "support/format_builder.h"
#include "support/test_app.h"

namespace {

// The lines of output that must end with a line end.
std::vector<std::string> splitLines(const std::string& bytes) {
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << "output does not end with a line end";
    return splitCrlfLines(bytes);
}

// Digits and decimals count the places before and after the point, so 2, 1, 1, 2 suits 12.5 over
// 3.25. The middle number gets no places; a test that wants one sets them afterwards.
WorksheetFormat makeFormat(Operation operation, int across, int down, int topDigits,
                           int topDecimals, int bottomDigits, int bottomDecimals) {
    WorksheetFormat format = withProblems(
        withWidths(operation, topDigits, topDecimals, 0, 0, bottomDigits, bottomDecimals), across,
        down);
    format.answerDecimals = 2;
    return format;
}

// Fills every slot up to the set's limits, counting from 1, so a test can take any page or grid
// size and know the problem. A test may then overwrite a single slot to tell it from the rest.
ProblemSet sameProblemEverywhere(const Problem& problem) {
    ProblemSet set;
    for (int p = 1; p <= ProblemSet::MaxPages; ++p)
        for (int r = 1; r <= ProblemSet::MaxRows; ++r)
            for (int c = 1; c <= ProblemSet::MaxColumns; ++c) set.at(p, r, c) = problem;
    return set;
}

const RunHeading someHeading{"Heading", {"417", "418", "419", "420", "421"}};

// The text of a page's rows as the text routes write it.
std::string rowsText(const PageModel& pages, int page) {
    return textOf(bodyWrites(pages.pages.at(static_cast<std::size_t>(page - 1))));
}

struct LayoutFixture : ::testing::Test {
    TestApp t;

    std::vector<std::string> worksheetRows(const WorksheetFormat& format, const ProblemSet& set,
                                           const PrintSettings& settings = {}) {
        RunPlan plan{format, set, 1, settings};
        return splitLines(
            rowsText(buildWorksheetPages(plan, someHeading, t.app.random, t.app.clock), 1));
    }
    std::vector<std::string> answerRows(const WorksheetFormat& format, const ProblemSet& set,
                                        int page = 1) {
        PrintSettings settings;
        RunPlan plan{format, set, page, settings};
        return splitLines(
            rowsText(buildAnswerPages(plan, someHeading, t.app.random, t.app.clock), page));
    }
};

TEST_F(LayoutFixture, AlignedPointsInThreeColumnsOf24) {
    WorksheetFormat format = makeFormat(Operation::Addition, 3, 3, 2, 1, 1, 2);
    PrintSettings settings;
    settings.numberPosition = NumberPosition::Aligned;
    std::vector<std::string> lines =
        worksheetRows(format, sameProblemEverywhere({12.5, 0, 3.25, Sign::Plus}), settings);
    // Column 1: the top number in print columns 24 to 27 and a blank in 28;
    // the sign in 22, both points in 26, the rule over 23 to 28. Column 3
    // ends in print column 76.
    std::string top = blanks(23) + "12.5 ";
    std::string bottom = blanks(21) + "+  3.25";
    std::string rule = blanks(22) + "------";
    // The margin of 4 stands before column 1 only, so the later columns are the same text without
    // its first four characters: 28 characters, then 24, then 24, which makes the 76 checked
    // below.
    auto next = [](const std::string& first) { return first.substr(4); };
    EXPECT_EQ(lines[0], top + next(top) + next(top));
    EXPECT_EQ(lines[1], bottom + next(bottom) + next(bottom));
    EXPECT_EQ(lines[2], rule + next(rule) + next(rule));
    EXPECT_EQ(lines[0].size(), 76u);
    EXPECT_EQ(lines[0][25], '.');
    EXPECT_EQ(lines[1][25], '.');
    EXPECT_EQ(lines[3], "");
}

TEST_F(LayoutFixture, RightJustifiedMultiplicationEndsInTheLastColumnOfItsField) {
    WorksheetFormat format = makeFormat(Operation::Multiplication, 4, 3, 1, 3, 1, 1);
    PrintSettings settings;
    settings.lineType = LineType::Solid;
    std::vector<std::string> lines =
        worksheetRows(format, sameProblemEverywhere({4.125, 0, 2.5, Sign::Times}), settings);
    // The field of column 1 ends in print column 4 + 18 = 22.
    EXPECT_EQ(lines[0].substr(0, 22), blanks(17) + "4.125");
    EXPECT_EQ(lines[1].substr(0, 22), blanks(15) + "x   2.5");
    EXPECT_EQ(lines[2].substr(0, 22), blanks(16) + std::string(6, '\xc4'));
    EXPECT_EQ(lines[0].substr(22, 18), blanks(13) + "4.125");
}

TEST_F(LayoutFixture, NumbersBelowOneAndTheMiddleLine) {
    WorksheetFormat format = makeFormat(Operation::Addition, 5, 4, 1, 1, 1, 2);
    format.middleDigits = 2;
    format.middleDecimals = 3;
    PrintSettings settings;
    settings.numberPosition = NumberPosition::Aligned;
    std::vector<std::string> lines =
        worksheetRows(format, sameProblemEverywhere({1.5, 22.125, 3.25, Sign::Plus}), settings);
    // The widest parts set the number field: two digits from the middle number, the point and its
    // three decimals make 6. So 1.5 gets one blank before it and two after.
    EXPECT_EQ(lines[0].substr(0, 18), blanks(12) + " 1.5  ");
    EXPECT_EQ(lines[1].substr(0, 18), blanks(12) + "22.125");
    EXPECT_EQ(lines[2].substr(0, 18), blanks(10) + "+  3.25 ");
    EXPECT_EQ(lines[3].substr(0, 18), blanks(11) + "-------");
    EXPECT_EQ(lines[4], "");

    // The top number keeps a 0 before the point, the bottom number has none.
    format.middleDigits = 0;
    format.middleDecimals = 0;
    lines = worksheetRows(format, sameProblemEverywhere({0.5, 0, 0.75, Sign::Minus}), settings);
    EXPECT_EQ(lines[0].substr(0, 18), blanks(14) + "0.5 ");
    EXPECT_EQ(lines[1].substr(0, 18), blanks(13) + "- .75");
    EXPECT_EQ(lines[2].substr(0, 18), blanks(14) + "----");
}

// An explicit position wins over the operation, so Aligned holds even for multiplication. Under
// Default the operation decides, and for Variety the sign of the single problem: times is
// right-justified, plus is not.
TEST(NumberPositions, RightJustifiedByPositionOperationAndSign) {
    struct Case {
        NumberPosition position;
        Operation operation;
        Sign sign;
        bool right;
    } cases[] = {
        {NumberPosition::Aligned, Operation::Multiplication, Sign::Times, false},
        {NumberPosition::RightJustified, Operation::Addition, Sign::Plus, true},
        {NumberPosition::Default, Operation::Multiplication, Sign::Times, true},
        {NumberPosition::Default, Operation::Subtraction, Sign::Minus, false},
        {NumberPosition::Default, Operation::Variety, Sign::Times, true},
        {NumberPosition::Default, Operation::Variety, Sign::Plus, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isRightJustified(c.position, c.operation, c.sign), c.right)
            << static_cast<int>(c.position) << " " << c.operation << " " << c.sign;
}

TEST_F(LayoutFixture, MixtureChoosesPerProblemAndKeepsItForItsLines) {
    WorksheetFormat format = makeFormat(Operation::Addition, 10, 10, 1, 2, 1, 1);
    PrintSettings settings;
    settings.numberPosition = NumberPosition::Mixture;
    std::vector<std::string> lines =
        worksheetRows(format, sameProblemEverywhere({1.25, 0, 3.5, Sign::Plus}), settings);
    // Aligned, the bottom number ends in a blank under the top number's second
    // decimal; right-justified, it ends in the field's last column.
    const std::string alignedBottom = "+ 3.5 ";
    const std::string rightBottom = "+  3.5";
    int aligned = 0;
    int right = 0;
    for (std::size_t row = 0; row < 10; ++row) {
        // Ten rows take six lines each here, and the bottom number is the second of them. The top
        // number 1.25 fills its places in both positions, so the bottom line is the one that tells
        // them apart.
        const std::string& bottom = lines[row * 6 + 1];
        for (std::size_t c = 0; c < 10; ++c) {
            // Fields are 7 wide after the margin of 4, and the first character of each is skipped.
            // For c = 2 the six characters start at index 19.
            std::string field = bottom.substr(4 + 7 * c + 1, 6);
            if (field == alignedBottom) ++aligned;
            if (field == rightBottom) ++right;
        }
    }
    // The sum of 100 shows that each field matches one of the two forms exactly; the two checks
    // after it show that both forms turn up on the page.
    EXPECT_EQ(aligned + right, 100);
    EXPECT_GT(aligned, 0);
    EXPECT_GT(right, 0);
}

// All layouts start the divisor in column 7; they differ in the mark and the blanks around it.
// With a slash the overline starts after the slash, with a bracket it starts above the bracket:
// layout 1 covers columns 12 to 17, the blank and 31.75, and layout 4 covers 11 to 17. Layout 0
// comes out like 5.
TEST_F(LayoutFixture, DivisionLayoutsPlaceBracketAndOverline) {
    WorksheetFormat format = makeFormat(Operation::Division, 5, 3, 1, 1, 2, 2);
    ProblemSet set = sameProblemEverywhere({2.5, 0, 31.75, Sign::Divide});
    struct Case {
        int layout;
        std::string overline;
        std::string problem;
    } cases[] = {
        {1, blanks(11) + "______", blanks(6) + "2.5 / 31.75"},
        {2, blanks(11) + "_____", blanks(6) + "2.5 /31.75"},
        {3, blanks(10) + "_____", blanks(6) + "2.5/31.75"},
        {4, blanks(10) + "_______", blanks(6) + "2.5 ) 31.75"},
        {5, blanks(10) + "______", blanks(6) + "2.5 )31.75"},
        {6, blanks(9) + "______", blanks(6) + "2.5)31.75"},
        {0, blanks(10) + "______", blanks(6) + "2.5 )31.75"},
    };
    for (const Case& c : cases) {
        PrintSettings settings;
        settings.divisionLayout = c.layout;
        settings.lineType = LineType::Solid;  // never used for the bracket
        std::vector<std::string> lines = worksheetRows(format, set, settings);
        EXPECT_EQ(lines[0].substr(0, c.overline.size()), c.overline) << c.layout;
        EXPECT_EQ(lines[1].substr(0, c.problem.size()), c.problem) << c.layout;
        // Column 2 stands one field of 14 further right.
        EXPECT_EQ(lines[1].substr(c.problem.size(), 14),
                  blanks(14 - (static_cast<int>(c.problem.size()) - 6)) + c.problem.substr(6))
            << c.layout;
    }
}

// What each piece of a problem's cell is, as a typesetter reads it: the
// text of the route is the same pieces joined.
std::string kindsOf(const PageCell& cell) {
    std::string kinds;
    for (const Piece& piece : cell.pieces) {
        // Indexed by the value of the piece kind, so this list must keep the order of that enum
        // and grow with it; a kind past the end would read outside the array.
        static const char* names[] = {"blank", "number",  "sign",  "rule",
                                      "bar",   "bracket", "answer"};
        kinds += std::string(kinds.empty() ? "" : " ") + names[static_cast<int>(piece.kind)];
    }
    return kinds;
}

TEST_F(LayoutFixture, EveryPieceKnowsWhatItIs) {
    PrintSettings settings;
    settings.numberPosition = NumberPosition::Aligned;
    WorksheetFormat stacked = makeFormat(Operation::Subtraction, 3, 3, 2, 1, 1, 2);
    ProblemSet minus = sameProblemEverywhere({12.5, 0, 3.25, Sign::Minus});
    RunPlan plan{stacked, minus, 1, settings};
    PageModel stackedPages = buildWorksheetPages(plan, someHeading, t.app.random, t.app.clock);
    const ProblemRow& row = stackedPages.pages[0].rows[0];
    ASSERT_EQ(row.lines.size(), 3u);  // top, bottom, rule
    EXPECT_EQ(kindsOf(row.lines[0].cells[1]), "number blank");
    EXPECT_EQ(kindsOf(row.lines[1].cells[1]), "sign blank number blank");
    EXPECT_EQ(row.lines[1].cells[1].pieces[0].text, "-");
    EXPECT_EQ(kindsOf(row.lines[2].cells[2]), "rule");

    WorksheetFormat division = makeFormat(Operation::Division, 5, 3, 1, 1, 2, 2);
    ProblemSet divide = sameProblemEverywhere({2.5, 0, 31.75, Sign::Divide});
    PageModel pages = buildWorksheetPages({division, divide, 1, settings}, someHeading,
                                          t.app.random, t.app.clock);
    EXPECT_EQ(kindsOf(pages.pages[0].rows[0].lines[0].cells[4]), "bar");
    // The pieces follow print order, so index 2 is the dividend, here 31.75. The bar above it is
    // in a line of its own, which comes first.
    EXPECT_EQ(kindsOf(pages.pages[0].rows[0].lines[1].cells[4]), "number bracket number");
    EXPECT_EQ(pages.pages[0].rows[0].lines[1].cells[4].pieces[2].text, "31.75");

    PageModel answers =
        buildAnswerPages({division, divide, 1, settings}, someHeading, t.app.random, t.app.clock);
    EXPECT_EQ(kindsOf(answers.pages[0].rows[2].lines[0].cells[0]), "answer");
    EXPECT_EQ(answers.pages[0].heading, "ANSWER SHEET  417-1  Division");
    EXPECT_EQ(answers.pages[0].code, "417");
}

TEST_F(LayoutFixture, DivisorAndDividendBelowOnePrintWithoutZero) {
    WorksheetFormat format = makeFormat(Operation::Division, 5, 3, 1, 1, 1, 2);
    std::vector<std::string> lines =
        worksheetRows(format, sameProblemEverywhere({0.5, 0, 0.25, Sign::Divide}));
    // A 0 before the point is dropped from both numbers, while a stacked top number keeps it. The
    // overline covers the bracket and .25, which are columns 13 to 16.
    EXPECT_EQ(lines[0].substr(0, 16), blanks(12) + "____");
    EXPECT_EQ(lines[1].substr(0, 16), blanks(9) + ".5 ).25");
}

TEST_F(LayoutFixture, EveryWorksheetPageHas66Lines) {
    struct Kind {
        const char* name;
        WorksheetFormat format;
        Problem problem;
    };
    // Each count of rows must be made up to the same page length, so every one from 3 to 10 is
    // tried with two numbers, with a middle line that takes one more printed line per row, and
    // with division.
    for (int down = 3; down <= 10; ++down) {
        WorksheetFormat withMiddle = makeFormat(Operation::Addition, 4, down, 2, 1, 2, 1);
        withMiddle.middleDigits = 2;
        withMiddle.middleDecimals = 1;
        Kind kinds[] = {
            {"two numbers",
             makeFormat(Operation::Subtraction, 4, down, 2, 1, 2, 1),
             {45.5, 0, 12.25, Sign::Minus}},
            {"middle line", withMiddle, {45.5, 22.5, 12.5, Sign::Plus}},
            {"division",
             makeFormat(Operation::Division, 4, down, 1, 1, 2, 2),
             {2.5, 0, 31.75, Sign::Divide}},
        };
        for (const Kind& kind : kinds) {
            PrintSettings settings;
            ProblemSet set = sameProblemEverywhere(kind.problem);
            PageModel pages = buildWorksheetPages({kind.format, set, 2, settings}, someHeading,
                                                  t.app.random, t.app.clock);
            std::string text;
            // Both pages are joined before the count, so a first page that came out short or long
            // would shift the header of the second. The index + 3 is the fourth line of page 2,
            // which holds the second code and the page number.
            for (const PrintedPage& page : pages.pages)
                text += textOf(headerWrites(page, TextRoute::File, "")) + textOf(bodyWrites(page));
            std::vector<std::string> lines = splitLines(text);
            EXPECT_EQ(lines.size(), 2u * WorksheetPageLines) << kind.name << " down " << down;
            // The last line of each page is blank, the next page starts with its header.
            EXPECT_EQ(lines[WorksheetPageLines + 3], "      418-2") << kind.name << " " << down;
        }
    }
}

TEST_F(LayoutFixture, MiddleLineGivesFourPrintedLinesPerRow) {
    WorksheetFormat format = makeFormat(Operation::Addition, 4, 9, 2, 1, 2, 1);
    format.middleDigits = 2;
    format.middleDecimals = 1;
    std::vector<std::string> lines =
        worksheetRows(format, sameProblemEverywhere({45.5, 22.5, 12.5, Sign::Plus}));
    for (std::size_t line = 0; line < 6; ++line) EXPECT_EQ(lines[line].empty(), line >= 4) << line;
    EXPECT_FALSE(lines[6].empty());
}

// For 3, 4 and 8 rows the page is four lines longer than its rows, so 8 gives 12; 9 and 10 rows
// both make a page of 22.
TEST_F(LayoutFixture, AnswerPageLengths) {
    struct Case {
        int down;
        std::size_t lines;
    } cases[] = {{3, 7}, {4, 8}, {8, 12}, {9, 22}, {10, 22}};
    for (const Case& c : cases) {
        WorksheetFormat format = makeFormat(Operation::Addition, 4, c.down, 2, 1, 2, 1);
        std::vector<std::string> lines =
            answerRows(format, sameProblemEverywhere({45.5, 0, 12.5, Sign::Plus}));
        EXPECT_EQ(lines.size() + AnswerHeaderLines, c.lines) << c.down;
        EXPECT_FALSE(lines[static_cast<std::size_t>(c.down - 1)].empty()) << c.down;
    }
}

// A field is the places before the point, the point and the answer decimals: 12 + 1 + 2 = 15 for
// 15.75, and 12 + 1 + 0 = 13 for 13., which keeps its point. An answer too wide for its field is
// not cut but printed whole behind a percent sign, as 99.99 times 99.99 shows.
TEST_F(LayoutFixture, AnswerFieldsFollowOneAnotherWithoutMargin) {
    struct Case {
        const char* what;
        WorksheetFormat format;
        int answerDecimals;
        Problem problem;
        std::string field;
    } cases[] = {
        {"Q 3, capped at 12 before the point",
         makeFormat(Operation::Addition, 3, 3, 2, 1, 1, 2),
         2,
         {12.5, 0, 3.25, Sign::Plus},
         blanks(10) + "15.75"},
        {"no decimals",
         makeFormat(Operation::Addition, 3, 3, 2, 1, 1, 1),
         0,
         {12.6, 0, 0.4, Sign::Plus},
         blanks(10) + "13."},
        {"division by dividend digits",
         makeFormat(Operation::Division, 5, 3, 1, 1, 2, 2),
         2,
         {2.5, 0, 31.75, Sign::Divide},
         "   12.70"},
        {"multiplication",
         makeFormat(Operation::Multiplication, 6, 3, 1, 1, 1, 1),
         3,
         {1.5, 0, 2.5, Sign::Times},
         blanks(7) + "3.750"},
        {"too wide",
         makeFormat(Operation::Multiplication, 10, 3, 2, 2, 2, 2),
         4,
         {99.99, 0, 99.99, Sign::Times},
         "%9998.0001"},
    };
    for (Case& c : cases) {
        c.format.answerDecimals = static_cast<std::int16_t>(c.answerDecimals);
        std::vector<std::string> lines = answerRows(c.format, sameProblemEverywhere(c.problem));
        std::string expected;
        for (int i = 0; i < c.format.problemsAcross; ++i) expected += c.field;
        EXPECT_EQ(lines[0], expected) << c.what;
    }
}

TEST_F(LayoutFixture, AnswersFollowTheirPage) {
    WorksheetFormat format = makeFormat(Operation::Subtraction, 3, 3, 2, 1, 2, 1);
    format.answerDecimals = 1;
    ProblemSet set = sameProblemEverywhere({50.5, 0, 10.5, Sign::Minus});
    // Only page 2, row 3, column 2 differs. Its answer of 77.0 must come out as the middle field
    // of the third line, so a mix-up of page, row or column would show.
    set.at(2, 3, 2) = {77.5, 0, 0.5, Sign::Minus};
    std::vector<std::string> lines = answerRows(format, set, 2);
    EXPECT_EQ(lines[2], blanks(10) + "40.0" + blanks(10) + "77.0" + blanks(10) + "40.0");
}

// Every printed number of every route writes its decimal mark; the rest of
// the page (headings, codes, signs, rules, brackets) stays as it was.
TEST_F(LayoutFixture, ACommaStandsForThePointInEveryNumberAndNothingElse) {
    struct Case {
        const char* name;
        WorksheetFormat format;
        PrintSettings settings;
    } cases[] = {
        {"addition with a middle line", makeFormat(Operation::Addition, 5, 4, 1, 1, 1, 2), {}},
        {"multiplication", makeFormat(Operation::Multiplication, 4, 3, 1, 3, 1, 1), {}},
        {"division",
         makeFormat(Operation::Division, 4, 3, 1, 1, 2, 2),
         {LineType::Hyphen, 1, NumberPosition::Default}},
    };
    cases[0].format.middleDigits = 1;
    cases[0].format.middleDecimals = 3;
    // The heading has points and a comma of its own, which must come through untouched with either
    // mark.
    const RunHeading dotted{"Mrs. Brown, 12.24.2026", {"417", "418", "419", "420", "421"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn once and used for both marks, so the problems are the same in the two texts. None
        // of the cases asks for the Mixture position, whose choice could differ from one build to
        // the next.
        GeneratedProblems drawn =
            generateProblems(t.app.random, t.app.clock, c.format, 2, PageMode::EachDifferent);
        ASSERT_FALSE(drawn.refused()) << drawn.refusal;
        PrintSettings comma = c.settings;
        comma.decimalMark = ',';
        auto text = [&](const PrintSettings& settings, bool answers) {
            RunPlan plan{c.format, drawn.problems, 2, settings};
            PageModel pages = answers
                                  ? buildAnswerPages(plan, dotted, t.app.random, t.app.clock)
                                  : buildWorksheetPages(plan, dotted, t.app.random, t.app.clock);
            std::pair<std::string, std::string> headAndBody;
            for (const PrintedPage& page : pages.pages) {
                headAndBody.first += textOf(headerWrites(page, TextRoute::File, ""));
                headAndBody.second += textOf(bodyWrites(page));
            }
            return headAndBody;
        };
        for (bool answers : {false, true}) {
            auto [pointHead, pointBody] = text(c.settings, answers);
            auto [commaHead, commaBody] = text(comma, answers);
            EXPECT_EQ(commaHead, pointHead);
            // Without a point in the body the comparison after the replace would prove nothing.
            EXPECT_NE(pointBody.find('.'), std::string::npos);
            // Every point in the body belongs to a number, so turning all of them into commas
            // gives the expected text; the length and all other characters must agree.
            std::replace(pointBody.begin(), pointBody.end(), '.', ',');
            EXPECT_EQ(commaBody, pointBody);
        }
    }
}

// The delivery on the menus' screen with the printer failing the n-th write.
struct FailingWrite : ::testing::Test {
    TestApp t;
    WorksheetFormat format = makeFormat(Operation::Addition, 3, 3, 2, 1, 1, 2);
    ProblemSet set = sameProblemEverywhere({12.5, 0, 3.25, Sign::Plus});
    PrintSettings settings;

    // Takes the app as an argument so that cleanRun can send the same plan through a fresh one
    // whose printer has no failure set.
    DeliveryResult deliver(TestApp& app, PageKind kind, int pages = 1) {
        ScreenWatcher watcher(app.app, PanelSide::Left, false);
        PageDelivery delivery(app.printer, app.files, watcher, {Destination::Printer, "", ""});
        RunPlan plan{format, set, pages, settings};
        return delivery.deliver(
            kind == PageKind::Worksheet
                ? buildWorksheetPages(plan, someHeading, app.app.random, app.app.clock)
                : buildAnswerPages(plan, someHeading, app.app.random, app.app.clock));
    }
    std::string cleanRun() {
        TestApp clean;
        EXPECT_TRUE(deliver(clean, PageKind::Worksheet).done());
        return clean.printer.bytes;
    }
};

// The five header lines are the first five writes.
TEST_F(FailingWrite, GivenUpWriteStopsThePageAtOnce) {
    // Write 6 is the first field and write 7 the second, so the failure comes inside the first
    // line of problems. The key is queued beforehand because the delivery asks for it in the
    // middle of its work.
    t.printer.failSend(7, err::PrinterFault);
    t.face.press(keys::Esc);
    DeliveryResult result = deliver(t, PageKind::Worksheet);
    EXPECT_EQ(result.outcome, DeliveryOutcome::GivenUp);
    EXPECT_EQ(result.error, err::PrinterFault);
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Abandoned);
    std::string clean = cleanRun();
    // The header ends after the code line and one empty line: 5 characters and two line ends of 2
    // make 9. The first field is the margin of 4 and 24 more, hence 28.
    std::size_t header = clean.find("417-1\r\n\r\n") + 9;
    EXPECT_EQ(t.printer.bytes, clean.substr(0, header + 28));  // the first field only
    EXPECT_EQ(t.printer.jobsEnded, 1) << "what went out is handed over";
    EXPECT_NE(t.row(25).find(" PRINTER NOT READY "), std::string::npos);
}

TEST_F(FailingWrite, RetriedWriteContinuesWithoutRepeatingAnything) {
    t.printer.failSend(12, err::OutOfPaper);
    // The key asks for the failed write again. Equal bytes show that the failed try left nothing
    // in the printer and that the writes before it were not repeated.
    t.face.press("r");
    EXPECT_TRUE(deliver(t, PageKind::Worksheet).done());
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
    EXPECT_EQ(t.printer.bytes, cleanRun());
}

TEST_F(FailingWrite, GivenUpAnswerTitleEndsTheRun) {
    // The first two writes are bare line ends and the third is the title. Giving up there must
    // also keep the other two pages of the run from starting.
    t.printer.failSend(3, err::PrinterFault);
    t.face.press(keys::Esc);
    DeliveryResult result = deliver(t, PageKind::Answer, 3);
    EXPECT_EQ(result.outcome, DeliveryOutcome::GivenUp);
    EXPECT_EQ(t.printer.bytes, "\r\n\r\n");
}

TEST_F(FailingWrite, WithoutAScreenTheFirstFailureEndsTheRunWithItsCause) {
    t.printer.failSend(1, err::PrinterFault);
    // The plain watcher offers no retry, so the outcome is Failed and not GivenUp, and the error
    // number stays in the result for deliveryFailure to put into words.
    DeliveryWatcher noScreen;
    DeliveryTarget target{Destination::Printer, "", ""};
    PageDelivery delivery(t.printer, t.files, noScreen, target);
    RunPlan plan{format, set, 2, settings};
    DeliveryResult result =
        delivery.deliver(buildWorksheetPages(plan, someHeading, t.app.random, t.app.clock));
    EXPECT_EQ(result.outcome, DeliveryOutcome::Failed);
    EXPECT_EQ(deliveryFailure(target, false, result), "cannot print: the printer is not ready");
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

}  // namespace
