/*
 * Tests how arithmetic problems are drawn, ruled, refused and answered. Helpers build a worksheet
 * format from two operand ranges, check a drawn number against its range, and flatten or compare
 * the pages of a run. The fixture holds the random state and two clocks; since the generator
 * reseeds from the clock, a test chooses by holding, advancing or stepping it whether reseeds see
 * the same time. Some tests call the single draws directly, others go through generateProblems and
 * read the result by page, row and column, counted from 1. Where two runs must match, the random
 * state is set before both and the clock is left alone between them.
 */
#include "printing/problem_generator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "shell/base/number_text.h"
#include "shell/platform/system_clock.h"
#include "support/code_printers.h"
#include "support/fixed_clock.h"

namespace {

// The bounds are inclusive and limit the whole part alone, so {10, 99, 2} covers numbers from
// 10.10 up to 99.99, above the high bound itself.
struct Operand {
    int low, high, decimals;
};

// The meaning of middleDigits depends on the operation: for addition it concerns the middle
// number, for multiplication it is the rule for the top, and for variety it is the mix of signs.
// The grid of 10 by 10 gives 100 problems a page, which the counts in the tests rely on.
WorksheetFormat makeFormat(Operation operation, Operand top, Operand bottom, int middleDigits = 0) {
    WorksheetFormat format = newWorksheetFormat(operation);
    format.middleDigits = static_cast<std::int16_t>(middleDigits);
    format.problemsAcross = 10;
    format.problemsDown = 10;
    format.topDecimals = static_cast<std::int16_t>(top.decimals);
    format.bottomDecimals = static_cast<std::int16_t>(bottom.decimals);
    // Entry 1 is the range of the top number; entries 2 and 3 both take the range of the bottom
    // one. The casts are needed because an int variable may not be narrowed inside a brace list.
    format.rangeMin = {0, static_cast<std::int16_t>(top.low), static_cast<std::int16_t>(bottom.low),
                       static_cast<std::int16_t>(bottom.low)};
    format.rangeMax = {0, static_cast<std::int16_t>(top.high),
                       static_cast<std::int16_t>(bottom.high),
                       static_cast<std::int16_t>(bottom.high)};
    return format;
}

// A value the generator may draw for the operand: whole part in range, a
// fraction of at least .1 with no more digits than the decimal places.
::testing::AssertionResult isDrawnFrom(double value, Operand operand) {
    int whole = static_cast<int>(std::floor(value));
    // The tolerance below is needed because the subtraction and scaling leave binary noise: 45.7
    // with two places gives about 70, not exactly 70. A value of 45.05 gives the numerator 5,
    // which is under 10 and fails, and a whole number gives 0 and fails too.
    double scaled = (value - whole) * std::pow(10, operand.decimals);
    double numerator = std::round(scaled);
    if (whole < operand.low || whole > operand.high || std::abs(scaled - numerator) > 1e-6 ||
        numerator < std::pow(10, operand.decimals - 1))
        return ::testing::AssertionFailure()
               << numberText(value) << " is not drawn from " << operand.low << " to "
               << operand.high << " with " << operand.decimals << " places";
    return ::testing::AssertionSuccess();
}

// Flattens the pages in reading order, row by row. With five pages of 10 by 10 problems the result
// has 500 entries, and entry 100 is the first problem of page 2.
std::vector<Problem> problemsOf(const GeneratedProblems& run, const WorksheetFormat& format,
                                int pages) {
    std::vector<Problem> problems;
    for (int p = 1; p <= pages; ++p)
        for (int r = 1; r <= format.problemsDown; ++r)
            for (int c = 1; c <= format.problemsAcross; ++c)
                problems.push_back(run.problems.at(p, r, c));
    return problems;
}

// The middle number counts as well, so two problems that differ in nothing else are different.
bool sameProblem(const Problem& a, const Problem& b) {
    return std::tie(a.top, a.middle, a.bottom, a.sign) ==
           std::tie(b.top, b.middle, b.bottom, b.sign);
}

// Page p of the run against page q of `other` (by default the same run).
bool samePage(const GeneratedProblems& run, const WorksheetFormat& format, int p, int q,
              const GeneratedProblems* other = nullptr) {
    // With `other` given, p still indexes the first run and q the second. The grid size comes from
    // the one format, so both runs must have been made with the same rows and columns.
    const ProblemSet& set = (other ? *other : run).problems;
    for (int r = 1; r <= format.problemsDown; ++r)
        for (int c = 1; c <= format.problemsAcross; ++c)
            if (!sameProblem(run.problems.at(p, r, c), set.at(q, r, c))) return false;
    return true;
}

// Places of the shortest text that reads back as the value.
int decimalsWritten(double value) {
    char text[64];
    // Without a precision, to_chars writes the fewest digits that give the same double back. So
    // 12.50 is written as 12.5 and counts one place, 7 has no point and counts none, and binary
    // noise in an answer shows up as a long tail of places.
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    std::string_view written(text, static_cast<std::size_t>(end - text));
    std::size_t point = written.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(written.size() - point - 1);
}

// Moves on a second at every reading, so no two reseeds share a tick.
class SteppingClock : public FixedClock {
  public:
    // The reading counts up before it is returned, so the first one is 1. The counter has to be
    // mutable because the overridden method is const.
    double secondsSinceMidnight() const override { return ++seconds_; }

  private:
    mutable double seconds_ = 0;
};

// GoogleTest builds a new fixture for every test, so the clocks and the random state start afresh
// there. Within a test they are shared by all its runs, and a run begins with the random state
// that the one before left behind.
class ProblemGenerator : public ::testing::Test {
  protected:
    FixedClock clock;
    SteppingClock steppingClock;
    Random random;

    GeneratedProblems run(const WorksheetFormat& format, int pages = 5,
                          PageMode mode = PageMode::EachDifferent) {
        GeneratedProblems result = generateProblems(random, clock, format, pages, mode);
        // This check does not stop the test: a refused run is still returned, and its empty
        // problems then reach the caller's own checks.
        EXPECT_FALSE(result.refused()) << result.refusal;
        return result;
    }

    // Five pages within one tick, then five pages with a new tick at every
    // reseed: the redraws of a rare rule run out in both.
    std::vector<Problem> problemsOfBothClocks(const WorksheetFormat& format) {
        // The run on the fixed clock comes first and the stepped one is appended to it, which
        // gives 1000 problems for a format of 10 by 10.
        std::vector<Problem> problems = problemsOf(run(format), format, 5);
        GeneratedProblems stepped =
            generateProblems(random, steppingClock, format, 5, PageMode::EachDifferent);
        EXPECT_FALSE(stepped.refused());
        for (const Problem& p : problemsOf(stepped, format, 5)) problems.push_back(p);
        return problems;
    }
};

// The units digit of the span is the digit count of the maximum: 5 to 250 goes from one digit to
// three and gives 13. A minimum of 0 counts as one digit, so 0 to 9 gives 11.
TEST(DigitSpan, TensAreTheDigitsOfTheMinimum) {
    const std::tuple<int, int, int> cases[] = {
        {5, 250, 13}, {0, 9, 11}, {1000, 9999, 44}, {7, 7, 11}, {10, 100, 23}};
    for (auto [low, high, span] : cases)
        EXPECT_EQ(digitSpan(low, high), span) << low << "-" << high;
}

// Decimal places are padded to the full number and the point takes one column, so 45.7 with two
// places prints as 45.70, five wide. Below 1 no zero stands before the point: 0.5 with two places
// is .50, three wide.
TEST(PrintedWidth, DigitsBeforeThePointOnlyFromOneUp) {
    const std::tuple<double, int, int> cases[] = {{45.7, 2, 5},      {0.5, 2, 3},   {0.7, 1, 2},
                                                  {9999.9999, 4, 9}, {100.1, 1, 5}, {1.25, 3, 5},
                                                  {10.1, 2, 5}};
    for (auto [value, decimals, width] : cases)
        EXPECT_EQ(printedWidth(value, decimals), width) << value << " with " << decimals;
}

TEST_F(ProblemGenerator, NumbersStayInTheirRangesWithAFractionOfAtLeastATenth) {
    const Operand cases[] = {{10, 99, 2}, {0, 9, 1}, {7, 7, 3}, {9900, 9999, 4}, {0, 0, 1}};
    for (Operand operand : cases) {
        SCOPED_TRACE(::testing::Message() << operand.low << "-" << operand.high);
        WorksheetFormat format = makeFormat(Operation::Addition, operand, operand);
        std::set<int> wholes;
        std::set<int> shortFractions;  // fewer digits than the places
        for (int i = 0; i < 3000; ++i) {
            // Moving the clock on gives every draw a seed time of its own; without it the 3000
            // draws would all start from the same second.
            clock.advance(1);
            Problem problem = drawOperands(random, clock, format);
            ASSERT_TRUE(isDrawnFrom(problem.top, operand));
            ASSERT_TRUE(isDrawnFrom(problem.bottom, operand));
            wholes.insert(static_cast<int>(problem.top));
            if (decimalsWritten(problem.top) < operand.decimals) shortFractions.insert(i);
        }
        // Both ends of the range must turn up. Even with the 100 whole parts of 9900 to 9999, the
        // chance that 3000 even draws miss a given end is about 1 in 10 million million.
        EXPECT_EQ(*wholes.begin(), operand.low);
        EXPECT_EQ(*wholes.rbegin(), operand.high);
        // A numerator of 5 with two places is .5, never .05.
        if (operand.decimals > 1) {
            // Draws such as 12.5 with two places must occur. With one place there is nothing to
            // look for, as a fraction of at least .1 fills that place.
            EXPECT_FALSE(shortFractions.empty());
        }
    }
}

TEST_F(ProblemGenerator, EachDigitCountOfTheRangeIsEquallyLikely) {
    // 1 to 100: 1-9, 10-99 and 100 each a third; 5 alone a ninth of that.
    const int draws = 2700;
    // A plain even draw from 1 to 100 would give about 27 hundreds in 2700 draws. Choosing the
    // digit count first gives about 900, since 100 is the one number with three digits.
    int ones = 0, twos = 0, hundreds = 0, fives = 0;
    for (int i = 0; i < draws; ++i) {
        clock.advance(1);
        int whole = drawWhole(random, clock, 1, 100, digitSpan(1, 100));
        ASSERT_GE(whole, 1);
        ASSERT_LE(whole, 100);
        (whole < 10 ? ones : whole < 100 ? twos : hundreds)++;
        fives += whole == 5;
    }
    // Four standard deviations either side.
    EXPECT_NEAR(hundreds, 900, 100);
    EXPECT_NEAR(ones, 900, 100);
    EXPECT_NEAR(twos, 900, 100);
    // The expected count is 2700 / 27 = 100 with a standard deviation of about 9.8, so four of
    // them make 40. For the three digit counts it is about 24.5 around 900, hence the margin of
    // 100.
    EXPECT_NEAR(fives, 100, 40);
}

TEST_F(ProblemGenerator, ReseedsWithinOneClockTickStillDrawDifferentProblems) {
    WorksheetFormat format = makeFormat(Operation::Addition, {0, 9999, 2}, {0, 9999, 2});
    // The clock stands still for the whole page, so a generator that went back to the same seed
    // for each problem would fill the page with copies.
    GeneratedProblems result = run(format, 1);
    std::set<std::pair<double, double>> distinct;
    for (const Problem& p : problemsOf(result, format, 1)) distinct.insert({p.top, p.bottom});
    // Five of the 100 pairs may be repeats, as chance can draw a pair twice.
    EXPECT_GE(distinct.size(), 95u);
}

TEST_F(ProblemGenerator, TheClockDecidesTheRun) {
    WorksheetFormat format = makeFormat(Operation::Variety, {0, 9999, 2}, {0, 9999, 2}, 3);
    // Every page starts with a reseed, before its first sign is drawn, so
    // only the lower 8 bits of the state carry over into the run.
    for (std::uint32_t low = 0; low < 256; low += 37) {
        // The two starting states differ above the lower 8 bits and agree in them, as `low` stays
        // below 256. Equal pages therefore show that the upper bits are replaced by the reseed.
        // The clock must not move between the two runs.
        random.setState(0x123400 + low);
        GeneratedProblems first = run(format, 2);
        random.setState(0xABCD00 + low);
        GeneratedProblems second = run(format, 2);
        ASSERT_TRUE(samePage(first, format, 1, 1, &second)) << low;
        ASSERT_TRUE(samePage(first, format, 2, 2, &second)) << low;
    }
    Problem before = run(format, 1).problems.at(1, 1, 1);
    clock.advance(60);
    EXPECT_FALSE(sameProblem(before, run(format, 1).problems.at(1, 1, 1)));
}

TEST_F(ProblemGenerator, EveryDrawStartsFromTheClock) {
    WorksheetFormat format = makeFormat(Operation::Addition, {0, 9999, 4}, {0, 9999, 4});
    for (int i = 0; i < 50; ++i) {
        clock.advance(1);
        // States that share their lower 8 bits.
        random.setState(static_cast<std::uint32_t>(0x1234AB + 0x10000 * i));
        // The second round below makes the same two calls in the same order and at the same tick.
        // The order matters because drawWhole leaves the lower bits from which drawOperands goes
        // on.
        int whole = drawWhole(random, clock, 0, 9999, digitSpan(0, 9999));
        Problem operands = drawOperands(random, clock, format);
        random.setState(static_cast<std::uint32_t>(0xFEDCAB - 0x10000 * i));
        ASSERT_EQ(drawWhole(random, clock, 0, 9999, digitSpan(0, 9999)), whole);
        ASSERT_TRUE(sameProblem(drawOperands(random, clock, format), operands));
    }
}

TEST_F(ProblemGenerator, FivePagesOfAWideFormatRepeatNoMoreThanChanceAllows) {
    // 9 x 10 problems on each of 5 pages, every one of 90 x 99 tops and 90 x 9
    // bottoms equally likely: among 7.2 million problems, the 450 of a run
    // hold a repeat 0.014 times on average. Draws held to the 256 states
    // after a reseed repeat problem 1 as problem 257.
    WorksheetFormat format = makeFormat(Operation::Addition, {10, 99, 2}, {10, 99, 1});
    format.problemsAcross = 9;
    auto repeatsIn = [&](const GeneratedProblems& run) {
        std::set<std::pair<double, double>> seen;
        int repeats = 0;
        // The insert reports false for a pair already in the set, so a pair that occurs three
        // times counts as two repeats.
        for (const Problem& p : problemsOf(run, format, 5))
            repeats += !seen.insert({p.top, p.bottom}).second;
        return repeats;
    };
    // The whole run within one tick, from several ticks; then on the real
    // clock, as a teacher prints.
    int repeats = 0;
    for (int runs = 0; runs < 8; ++runs) {
        clock.advance(1);
        repeats += repeatsIn(run(format));
    }
    SystemClock realClock;
    for (int runs = 0; runs < 4; ++runs)
        repeats +=
            repeatsIn(generateProblems(random, realClock, format, 5, PageMode::EachDifferent));
    // 0.17 expected in 12 runs; 4 or more come once in 25000 such tests.
    EXPECT_LE(repeats, 3);

    // The same wide format makes this a strict check: two pages drawn apart would hardly agree in
    // one problem, let alone in 90.
    GeneratedProblems same = run(format, 5, PageMode::AllTheSame);
    for (int page = 2; page <= 5; ++page) EXPECT_TRUE(samePage(same, format, 1, page)) << page;
}

// Every case can be met but most random draws miss its rule. For tops of 1000 to 9999 with one
// place, six wide, a bottom with four places fits up to 9.9999, while 10.1000 is already seven
// wide. The results must keep the rule without leaving either range.
TEST_F(ProblemGenerator, DrawsThatRunOutOfRedrawsAreMendedWithinTheRanges) {
    struct Case {
        Operation operation;
        Operand top, bottom;
    };
    const Case cases[] = {
        {Operation::Subtraction, {0, 99, 2}, {0, 99, 1}},
        {Operation::Subtraction, {0, 9999, 1}, {9990, 9999, 3}},
        {Operation::Subtraction, {0, 50, 1}, {50, 99, 2}},
        {Operation::Multiplication, {0, 99, 1}, {0, 9999, 2}},
        {Operation::Multiplication, {0, 0, 1}, {0, 9, 1}},
        {Operation::Multiplication, {0, 9, 1}, {0, 99, 2}},
        {Operation::Multiplication, {0, 100, 1}, {0, 9999, 4}},
        {Operation::Multiplication, {1000, 9999, 1}, {0, 9999, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << operationName(c.operation) << " " << c.top.high
                                          << " over " << c.bottom.low << "-" << c.bottom.high);
        WorksheetFormat format =
            makeFormat(c.operation, c.top, c.bottom, topDigitRule::MustBeAtLeastBottom);
        // The helper was given the multiplication rule for all cases, and in a subtraction format
        // that number is not a rule for the top.
        if (c.operation == Operation::Subtraction) format.middleDigits = 0;
        ASSERT_EQ(generationRefusal(format), "");
        // The clock is not advanced here, so all 500 problems are drawn within one tick.
        for (int i = 0; i < 500; ++i) {
            Problem p = drawRuledProblem(random, clock, format, 0);
            ASSERT_TRUE(isDrawnFrom(p.top, c.top));
            ASSERT_TRUE(isDrawnFrom(p.bottom, c.bottom));
            if (c.operation == Operation::Subtraction)
                ASSERT_GE(p.top, p.bottom);
            else
                ASSERT_LE(printedWidth(p.bottom, c.bottom.decimals),
                          printedWidth(p.top, c.top.decimals));
        }
    }
}

// In the last case both whole parts are 5, so the fractions alone decide: a top of 5.3 allows the
// bottom 5.2999 but not 5.3001. Equal numbers pass, with a difference of 0.
TEST_F(ProblemGenerator, SubtractionTopIsNeverBelowBottom) {
    // Wide overlap, a bottom range that only the top maximum reaches, and a
    // top that can equal the bottom only with whole part 50.
    const std::pair<Operand, Operand> cases[] = {{{0, 99, 2}, {0, 99, 1}},
                                                 {{0, 9999, 1}, {9990, 9999, 3}},
                                                 {{0, 50, 1}, {50, 99, 2}},
                                                 {{5, 5, 1}, {5, 5, 4}}};
    for (auto [top, bottom] : cases) {
        SCOPED_TRACE(::testing::Message()
                     << top.low << "-" << top.high << " over " << bottom.low << "-" << bottom.high);
        WorksheetFormat format = makeFormat(Operation::Subtraction, top, bottom);
        for (const Problem& p : problemsOfBothClocks(format)) {
            ASSERT_GE(p.top, p.bottom);
            ASSERT_TRUE(isDrawnFrom(p.top, top));
            ASSERT_TRUE(isDrawnFrom(p.bottom, bottom));
            ASSERT_EQ(p.sign, Sign::Minus);
        }
    }
}

// Widths are compared as printed, places included. For the rarest case, a top of 100 is one of
// three digit counts, and a bottom of 0 is a tenth of one of four, so 1/3 x 1/40 gives 1 in 120.
// Then 100.5 and .1234 are both five wide.
TEST_F(ProblemGenerator, MultiplicationTopRule) {
    struct Case {
        Operand top, bottom;
        int rule;
        bool narrowerTopSeen;
    };
    const Case cases[] = {
        {{0, 99, 1}, {0, 9999, 2}, topDigitRule::MustBeAtLeastBottom, false},
        // Only a bottom whole part of 0 is narrow enough.
        {{0, 0, 1}, {0, 9, 1}, topDigitRule::MustBeAtLeastBottom, false},
        // Only a top of 1 or more against a bottom below 1.
        {{0, 9, 1}, {0, 99, 2}, topDigitRule::MustBeAtLeastBottom, false},
        // One draw in 120 qualifies (top 100, bottom below 1): the redraws
        // now and then run out.
        {{0, 100, 1}, {0, 9999, 4}, topDigitRule::MustBeAtLeastBottom, false},
        {{0, 9, 1}, {0, 9999, 2}, topDigitRule::AllowBelowBottom, true},
        {{0, 9, 1}, {0, 9999, 2}, topDigitRule::SameWidth, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.top.high << " x " << c.bottom.high << " rule " << c.rule);
        WorksheetFormat format = makeFormat(Operation::Multiplication, c.top, c.bottom, c.rule);
        bool narrowerTop = false;
        for (const Problem& p : problemsOfBothClocks(format)) {
            ASSERT_TRUE(isDrawnFrom(p.top, c.top));
            ASSERT_TRUE(isDrawnFrom(p.bottom, c.bottom));
            ASSERT_EQ(p.sign, Sign::Times);
            // One narrower top among the 1000 problems is enough to set this. The strict rule must
            // never set it, while both other rules must; despite its name, SameWidth is expected
            // to let narrower tops through.
            narrowerTop |=
                printedWidth(p.top, c.top.decimals) < printedWidth(p.bottom, c.bottom.decimals);
        }
        EXPECT_EQ(narrowerTop, c.narrowerTopSeen);
    }
}

TEST_F(ProblemGenerator, FormatsWhoseRuleNoDrawMeetsAreRefused) {
    struct Case {
        const char* name;
        WorksheetFormat format;
        std::string refusal;
    };
    // The damaged formats share one base and differ from it in a single field, so a refusal can be
    // traced to that field.
    auto damaged = [](auto change) {
        WorksheetFormat format = makeFormat(Operation::Addition, {0, 99, 2}, {0, 99, 2});
        change(format);
        return format;
    };
    // The first top is at most 9.9, three wide, and its bottom at least 10.10, five wide, so no
    // draw can qualify; a looser rule accepts the same ranges. For subtraction, tops up to 9.9
    // never reach 10.1, but a top range that ends at 10 does, with 10.5 over 10.1.
    const Case cases[] = {
        {"top never wide enough",
         makeFormat(Operation::Multiplication, {0, 9, 1}, {10, 99, 2},
                    topDigitRule::MustBeAtLeastBottom),
         NeverValidText},
        {"top range below bottom range", makeFormat(Operation::Subtraction, {0, 9, 1}, {10, 99, 1}),
         NeverValidText},
        {"narrow top allowed",
         makeFormat(Operation::Multiplication, {0, 9, 1}, {10, 99, 2},
                    topDigitRule::AllowBelowBottom),
         ""},
        {"ranges just touch", makeFormat(Operation::Subtraction, {0, 10, 1}, {10, 99, 1}), ""},
        {"range above 9999", damaged([](WorksheetFormat& f) { f.rangeMax[2] = 12000; }),
         DamagedFormatText},
        {"minimum above maximum", damaged([](WorksheetFormat& f) { f.rangeMin[1] = 100; }),
         DamagedFormatText},
        {"negative minimum", damaged([](WorksheetFormat& f) { f.rangeMin[3] = -1; }),
         DamagedFormatText},
        {"five places", damaged([](WorksheetFormat& f) { f.bottomDecimals = 5; }),
         DamagedFormatText},
        {"top without places", damaged([](WorksheetFormat& f) { f.topDecimals = 0; }),
         DamagedFormatText},
        {"middle number without places", damaged([](WorksheetFormat& f) { f.middleDigits = 2; }),
         DamagedFormatText},
        {"eleven across", damaged([](WorksheetFormat& f) { f.problemsAcross = 11; }),
         DamagedFormatText},
        {"no rows", damaged([](WorksheetFormat& f) { f.problemsDown = 0; }), DamagedFormatText},
        {"unknown operation", damaged([](WorksheetFormat& f) { f.operation = Operation::Unknown; }),
         DamagedFormatText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(generationRefusal(c.format), c.refusal);
        // The generator must give the same text as the check alone, and must make the check itself
        // rather than count on its caller.
        GeneratedProblems result =
            generateProblems(random, clock, c.format, 5, PageMode::EachDifferent);
        EXPECT_EQ(result.refusal, c.refusal);
        if (result.refused()) {
            // Sign::None marks a place where nothing was drawn, so a refused run has not begun to
            // fill its first page.
            EXPECT_EQ(result.problems.at(1, 1, 1).sign, Sign::None);
        }
    }
    EXPECT_LE(NeverValidText.size(), 78u);
    EXPECT_LE(DamagedFormatText.size(), 78u);
}

TEST_F(ProblemGenerator, PageCountOutsideOneToFiveIsRefused) {
    WorksheetFormat format = makeFormat(Operation::Addition, {0, 99, 2}, {0, 99, 2});
    // The format itself is sound here; 0 and 6 lie just outside the allowed counts, so the page
    // count is what gets refused.
    for (int pages : {0, 6, -1})
        EXPECT_TRUE(
            generateProblems(random, clock, format, pages, PageMode::EachDifferent).refused());
}

// The set comparison works both ways: a sign foreign to the mix fails, and so does one that never
// appears among the 500 problems. Signs that a draw turns into minus or times must also keep the
// rule of that operation.
TEST_F(ProblemGenerator, VarietyMixesKeepTheirSigns) {
    struct Case {
        int mix;
        std::set<Sign> signs;
    };
    const Case cases[] = {{1, {Sign::Plus, Sign::Minus}},
                          {2, {Sign::Plus, Sign::Times}},
                          {3, {Sign::Plus, Sign::Minus, Sign::Times}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mix);
        WorksheetFormat format = makeFormat(Operation::Variety, {0, 99, 2}, {0, 99, 1}, c.mix);
        std::set<Sign> seen;
        for (const Problem& p : problemsOf(run(format), format, 5)) {
            seen.insert(p.sign);
            if (p.sign == Sign::Minus) {
                ASSERT_GE(p.top, p.bottom);
            }
            if (p.sign == Sign::Times) {
                ASSERT_LE(printedWidth(p.bottom, 1), printedWidth(p.top, 2));
            }
        }
        EXPECT_EQ(seen, c.signs);
    }
}

// A mix outside 1 to 3 is not refused, unlike other damaged fields, so its pages are compared with
// those of mix 3.
TEST_F(ProblemGenerator, VarietyWithADamagedMixDrawsAsTheMixOfAllThree) {
    WorksheetFormat mixOfThree = makeFormat(Operation::Variety, {0, 99, 2}, {0, 99, 1}, 3);
    for (int damaged : {0, 4, 7, -1}) {
        SCOPED_TRACE(damaged);
        WorksheetFormat format = mixOfThree;
        format.middleDigits = static_cast<std::int16_t>(damaged);
        EXPECT_EQ(generationRefusal(format), "");
        // Both runs need the same start, since the lower 8 bits of the state carry over into a
        // run.
        random.setState(0x2468AC);
        GeneratedProblems drawn = run(format, 2);
        random.setState(0x2468AC);
        GeneratedProblems asMixOfThree = run(mixOfThree, 2);
        EXPECT_TRUE(samePage(drawn, format, 1, 1, &asMixOfThree));
        EXPECT_TRUE(samePage(drawn, format, 2, 2, &asMixOfThree));
    }
}

TEST_F(ProblemGenerator, VarietyAddSubtractFollowsThePreviousSign) {
    WorksheetFormat format = makeFormat(Operation::Variety, {0, 99, 1}, {0, 99, 1}, 1);
    GeneratedProblems result = run(format);
    bool additionKeptAfterMinus = false;
    for (int p = 1; p <= 5; ++p)
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c) {
                const Problem& problem = result.problems.at(p, r, c);
                // The previous sign is the one to the left in the same row. Column 1 starts anew,
                // so the last sign of the row above has no influence.
                bool afterMinus = c > 1 && result.problems.at(p, r, c - 1).sign == Sign::Minus;
                bool topAtLeastBottom = problem.top >= problem.bottom;
                // Column 1 has no previous sign: every addition that can be a
                // subtraction becomes one.
                if (!afterMinus)
                    ASSERT_EQ(problem.sign == Sign::Minus, topAtLeastBottom) << p << r << c;
                else if (problem.sign == Sign::Minus)
                    ASSERT_TRUE(topAtLeastBottom);
                else
                    additionKeptAfterMinus |= topAtLeastBottom;
            }
    // After a minus, an addition such as 12.4 + 3.1 may stay as it is. At least one must be seen,
    // or the previous sign would make no difference.
    EXPECT_TRUE(additionKeptAfterMinus);
}

TEST_F(ProblemGenerator, VarietyAdditionTurnsOnlyWhenTheBottomMaximumReachesTheTopMinimum) {
    // Every top is above every bottom, but the bottom maximum 40 lies below
    // the top minimum 50: only a drawn subtraction is one.
    WorksheetFormat format = makeFormat(Operation::Variety, {50, 99, 1}, {0, 40, 1}, 1);
    std::set<Sign> firstColumn;
    GeneratedProblems result = run(format);
    for (int p = 1; p <= 5; ++p)
        for (int r = 1; r <= 10; ++r) firstColumn.insert(result.problems.at(p, r, 1).sign);
    // If additions were turned merely because the top is larger, column 1 would hold nothing but
    // minus signs. Both signs must appear among its 50 problems.
    EXPECT_EQ(firstColumn, (std::set<Sign>{Sign::Plus, Sign::Minus}));
}

TEST_F(ProblemGenerator, VarietyAddMultiplyFollowsWidths) {
    // kT = 1 + 2 and kB = 2 + 1, so a narrower bottom allows "x".
    WorksheetFormat format = makeFormat(Operation::Variety, {0, 99, 2}, {0, 99, 1}, 2);
    GeneratedProblems result = run(format);
    for (int p = 1; p <= 5; ++p)
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c) {
                const Problem& problem = result.problems.at(p, r, c);
                int wT = printedWidth(problem.top, 2);
                int wB = printedWidth(problem.bottom, 1);
                bool afterTimes = c > 1 && result.problems.at(p, r, c - 1).sign == Sign::Times;
                // For example .25 over 12.5 is three wide against four and must stay an addition,
                // while 12.34 over 7.5 is five against three and must be a multiplication unless
                // one stands to its left. Equal widths, as in 5.20 over 12.5, are left open.
                if (wB > wT) {
                    ASSERT_EQ(problem.sign, Sign::Plus);
                }
                if (wB < wT && !afterTimes) {
                    ASSERT_EQ(problem.sign, Sign::Times);
                }
            }
}

TEST_F(ProblemGenerator, AllTheSameCopiesPageOne) {
    WorksheetFormat format = makeFormat(Operation::Variety, {0, 99, 2}, {0, 99, 1}, 3);
    GeneratedProblems same = run(format, 3, PageMode::AllTheSame);
    EXPECT_TRUE(samePage(same, format, 1, 2));
    EXPECT_TRUE(samePage(same, format, 1, 3));
    // Page 4 lies beyond the three pages asked for, so the copying must stop before it.
    EXPECT_EQ(same.problems.at(4, 1, 1).sign, Sign::None);

    GeneratedProblems different = run(format, 3, PageMode::EachDifferent);
    EXPECT_FALSE(samePage(different, format, 1, 2));
    EXPECT_FALSE(samePage(different, format, 2, 3));
}

TEST_F(ProblemGenerator, OnlyTheRowsAndColumnsOfThePageAreDrawn) {
    WorksheetFormat format = makeFormat(Operation::Division, {0, 9, 1}, {0, 99, 2});
    format.problemsAcross = 3;
    format.problemsDown = 4;
    GeneratedProblems result = run(format, 1);
    // The loops go over the full 10 by 10 places, not just the 4 rows and 3 columns of the format,
    // to catch problems written outside the page.
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c)
            EXPECT_EQ(result.problems.at(1, r, c).sign,
                      r <= 4 && c <= 3 ? Sign::Divide : Sign::None)
                << r << c;
}

TEST(ComputeAnswer, AnswersCarryNoBinaryNoise) {
    struct Case {
        Problem problem;
        Operation operation;
        int middleDigits;
        double answer;
    };
    const Case cases[] = {
        {{0.1, 0, 0.2, Sign::Plus}, Operation::Addition, 0, 0.3},
        {{1.1, 2.2, 3.3, Sign::Plus}, Operation::Addition, 1, 6.6},
        {{1.1, 2.2, 3.3, Sign::Plus}, Operation::Addition, 0, 4.4},
        {{1.1, 2.2, 3.3, Sign::Plus}, Operation::Variety, 3, 4.4},
        {{5.3, 0, 2.1, Sign::Minus}, Operation::Subtraction, 0, 3.2},
        {{2.5, 0, 2.5, Sign::Minus}, Operation::Variety, 1, 0},
        {{1.1, 0, 1.1, Sign::Times}, Operation::Multiplication, 1, 1.21},
        {{0.4, 0, 12.5, Sign::Divide}, Operation::Division, 0, 31.25},
        {{0.3, 0, 0.9, Sign::Divide}, Operation::Division, 0, 3},
        // Sums and products whose 16-digit text still carries the noise.
        {{1563.4022, 0, 3572.3058, Sign::Plus}, Operation::Addition, 0, 5135.708},
        {{6913.3069, 0, 2589.8167, Sign::Plus}, Operation::Variety, 1, 9503.1236},
        {{1988.5386, 0, 4976.0492, Sign::Times}, Operation::Multiplication, 2, 9895065.90969912},
        {{1.25, 0, 1.25, Sign::Times}, Operation::Variety, 2, 1.5625},
    };
    for (const Case& c : cases) {
        WorksheetFormat format = newWorksheetFormat(c.operation);
        format.middleDigits = static_cast<std::int16_t>(c.middleDigits);
        // The comparison is exact, so an answer must be the very double its decimal text reads as:
        // plain addition of 0.1 and 0.2 gives 0.30000000000000004 and would fail. The middle 2.2
        // counts for addition with middleDigits 1 alone, giving 6.6 instead of 4.4. Division takes
        // the bottom by the top: 12.5 / 0.4 = 31.25.
        EXPECT_EQ(computeAnswer(c.problem, format), c.answer)
            << c.problem.top << signText(c.problem.sign) << c.problem.bottom;
    }
}

TEST_F(ProblemGenerator, DrawnAnswersHaveNoMorePlacesThanTheirNumbers) {
    struct Case {
        Operation operation;
        int middleDigits;
        int places;
    };
    // A sum or difference has the places of its longer operand, here 2, and a product those of
    // both together, 2 + 1 = 3. Fewer are fine: 12.34 x .5 is 6.17, as a closing zero is not
    // written.
    const Case cases[] = {{Operation::Addition, 0, 2},
                          {Operation::Subtraction, 0, 2},
                          {Operation::Multiplication, topDigitRule::AllowBelowBottom, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        WorksheetFormat format = makeFormat(c.operation, {0, 99, 2}, {0, 99, 1}, c.middleDigits);
        for (const Problem& p : problemsOf(run(format), format, 5))
            ASSERT_LE(decimalsWritten(computeAnswer(p, format)), c.places) << p.top << p.bottom;
    }
}

}  // namespace
