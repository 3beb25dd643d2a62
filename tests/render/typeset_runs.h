#pragma once
// Whole print runs as page documents for the typesetter's tests: drawn by
// the generator and built by the page builder as the program prints them,
// for each operation in a format the set-up screens allow at that many
// problems across (the widest numbers that fit), the top and bottom numbers
// with different decimal places so that aligned and right-justified
// problems differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/page_builder.h"
#include "printing/problem_generator.h"
#include "render/page_document.h"
#include "shell/base/random.h"
#include "support/fixed_clock.h"
#include "worksheet/problems_per_page_screen.h"

namespace typesettest {

struct RunShape {
    Operation operation = Operation::Addition;
    int across = 4;
    int down = 5;
    int pages = 1;
    PrintSettings settings{};
};

// Digits and places of the top (divisor) and bottom (dividend) numbers.
struct Numbers {
    int topDigits, topDecimals, bottomDigits, bottomDecimals;
};

inline void setRange(WorksheetFormat& format, int index, int digits) {
    format.rangeMin[static_cast<std::size_t>(index)] =
        static_cast<std::int16_t>(digits == 1 ? 2 : 10);
    format.rangeMax[static_cast<std::size_t>(index)] =
        static_cast<std::int16_t>(digits == 1 ? 9 : 99);
}

inline WorksheetFormat formatWith(Operation operation, const Numbers& n, int across, int down) {
    WorksheetFormat format = newWorksheetFormat(operation);
    format.problemsAcross = static_cast<std::int16_t>(across);
    format.problemsDown = static_cast<std::int16_t>(down);
    format.topDigits = static_cast<std::int16_t>(n.topDigits);
    format.topDecimals = static_cast<std::int16_t>(n.topDecimals);
    format.bottomDigits = static_cast<std::int16_t>(n.bottomDigits);
    format.bottomDecimals = static_cast<std::int16_t>(n.bottomDecimals);
    format.middleDigits = operation == Operation::Multiplication ? topDigitRule::AllowBelowBottom
                          : operation == Operation::Variety      ? 3
                                                                 : 0;
    setRange(format, 1, n.topDigits);
    setRange(format, 2, n.topDigits);
    setRange(format, 3, n.bottomDigits);
    format.answerDecimals = static_cast<std::int16_t>(answerDecimalsLimit(format));
    return format;
}

// The widest numbers the set-up allows at `across` that the generator
// takes; the narrowest (which division exceeds beyond 6 across) else.
inline WorksheetFormat formatFor(Operation operation, int across, int down) {
    const Numbers widest[] = {{2, 1, 2, 2}, {2, 2, 2, 1}, {1, 2, 2, 1}, {2, 1, 1, 2}, {1, 1, 1, 1}};
    for (const Numbers& n : widest) {
        WorksheetFormat format = formatWith(operation, n, across, down);
        if (maxProblemsAcross(format) >= across && generationRefusal(format).empty()) return format;
    }
    return formatWith(operation, widest[4], across, down);
}

// The run's worksheet pages and answer pages, with the heading "Mrs. Brown"
// dated.
struct BuiltRun {
    PageModel worksheets;
    PageModel answers;
};

inline BuiltRun buildRun(const RunShape& shape, unsigned seed = 0x2A51C3) {
    FixedClock clock{2026, 12, 24, 9, 15};
    Random random;
    random.setState(seed);
    WorksheetFormat format = formatFor(shape.operation, shape.across, shape.down);
    GeneratedProblems generated =
        generateProblems(random, clock, format, shape.pages, PageMode::EachDifferent);
    EXPECT_FALSE(generated.refused()) << generated.refusal;
    RunPlan plan{format, generated.problems, shape.pages, shape.settings};
    std::string heading = "12-24-2026  Mrs. Brown, class 4";
    heading.resize(70, ' ');
    RunHeading codes = drawRunHeading(random, clock, heading);
    return {buildWorksheetPages(plan, codes, random, clock),
            buildAnswerPages(plan, codes, random, clock)};
}

}  // namespace typesettest
