// The largest run the print options ask for: 5 pages of 10 x 10 problems,
// with the real clock read at every reseed.
#include <benchmark/benchmark.h>

#include "printing/problem_generator.h"
#include "shell/platform/system_clock.h"

namespace {

struct Range {
    int low, high, decimals;
};

// Builds a 10 x 10 format. middleDigits also carries the topDigitRule value in the multiplication
// cases, so its meaning depends on the operation.
WorksheetFormat format(Operation operation, Range top, Range bottom, int middleDigits = 0,
                       Range middle = {0, 0, 0}) {
    WorksheetFormat f = newWorksheetFormat(operation);
    f.middleDigits = static_cast<std::int16_t>(middleDigits);
    f.problemsAcross = 10;
    f.problemsDown = 10;
    f.topDecimals = static_cast<std::int16_t>(top.decimals);
    f.middleDecimals = static_cast<std::int16_t>(middle.decimals);
    f.bottomDecimals = static_cast<std::int16_t>(bottom.decimals);
    // Asked only after middleDigits is set, since f is all that hasMiddleNumber gets to see.
    // Without a middle number the bottom range fills both last slots: top 0 to 99 and bottom 0 to
    // 9999 give a rangeMax of {0, 99, 9999, 9999}.
    Range second = hasMiddleNumber(f) ? middle : bottom;
    f.rangeMin = {0, static_cast<std::int16_t>(top.low), static_cast<std::int16_t>(second.low),
                  static_cast<std::int16_t>(bottom.low)};
    f.rangeMax = {0, static_cast<std::int16_t>(top.high), static_cast<std::int16_t>(second.high),
                  static_cast<std::int16_t>(bottom.high)};
    return f;
}

void generate(benchmark::State& state, WorksheetFormat f) {
    SystemClock clock;
    Random random;
    for (auto _ : state) {
        GeneratedProblems run = generateProblems(random, clock, f, 5, PageMode::EachDifferent);
        benchmark::DoNotOptimize(run);
    }
    // 5 pages of 100 problems; change this together with the page count above or the grid in
    // format.
    state.SetItemsProcessed(state.iterations() * 500);
}

const Range wide{0, 9999, 2};

}  // namespace

// The only case that passes a middle range of its own.
BENCHMARK_CAPTURE(generate, addition_three_numbers,
                  format(Operation::Addition, wide, wide, 4, wide));
BENCHMARK_CAPTURE(generate, subtraction, format(Operation::Subtraction, wide, wide));
// About one draw in 3600 has the top above the bottom: the redraws of three
// problems in four run out.
BENCHMARK_CAPTURE(generate, subtraction_rare,
                  format(Operation::Subtraction, {0, 9999, 1}, {9990, 9999, 3}));
// This case and the next differ only in the rule, so the gap between their times is what the
// stricter rule costs.
BENCHMARK_CAPTURE(generate, multiplication_allow_below,
                  format(Operation::Multiplication, {0, 99, 1}, wide,
                         topDigitRule::AllowBelowBottom));
BENCHMARK_CAPTURE(generate, multiplication_at_least_bottom,
                  format(Operation::Multiplication, {0, 99, 1}, wide,
                         topDigitRule::MustBeAtLeastBottom));
// One draw in 120 qualifies.
BENCHMARK_CAPTURE(generate, multiplication_at_least_bottom_rare,
                  format(Operation::Multiplication, {0, 100, 1}, {0, 9999, 4},
                         topDigitRule::MustBeAtLeastBottom));
// Both ranges start at 1, which keeps zero out of the bounds.
BENCHMARK_CAPTURE(generate, division, format(Operation::Division, {1, 99, 1}, {1, 9999, 3}));
// The middle range stays at its default of 0 to 0 and is used only if hasMiddleNumber says so.
BENCHMARK_CAPTURE(generate, variety_all_three, format(Operation::Variety, wide, wide, 3));
