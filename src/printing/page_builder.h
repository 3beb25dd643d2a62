#pragma once
// The pages of a run as data, from its format, its drawn problems, the print
// settings and the heading: no screen, no file and no printer is touched.
// The random generator is asked as the printed pages always asked it (a
// reseed from the clock before each page, a draw for each problem set to a
// mixture of alignments), so the same state gives the same pages.
#include <array>
#include <functional>
#include <string>

#include "printing/print_settings.h"
#include "printing/problem_set.h"
#include "shell/base/clock.h"
#include "shell/base/page_model.h"
#include "shell/base/random.h"
#include "worksheet/worksheet_format.h"

// What every page of a run carries at its top.
struct RunHeading {
    static constexpr int MaxPages = ProblemSet::MaxPages;
    std::string heading;  // 70 characters with the date put in, or empty
    // Entry i - 1 for page i: three digits, 100 to 999.
    std::array<std::string, MaxPages> codes;
    // A class run's pupil, the name as its pages print it (PC bytes); empty
    // for every other run.
    std::string pupil = {};
};

// The run's five page codes drawn after a reseed; a blank heading prints as
// none.
RunHeading drawRunHeading(Random& random, const Clock& clock, const std::string& heading);

// The same, drawing again each code that `taken(page, code)` refuses: the
// codes the earlier pupils of a class run carry.
using TakenCode = std::function<bool(int page, const std::string& code)>;
RunHeading drawRunHeading(Random& random, const Clock& clock, const std::string& heading,
                          const TakenCode& taken);

// What a run prints: the format, the problems, how many pages of them, and
// how they are drawn.
struct RunPlan {
    const WorksheetFormat& format;
    const ProblemSet& problems;
    int pageCount;
    const PrintSettings& settings;
};

// The first problem of page 1 decides: a division sign gives division pages.
bool isDivisionRun(const ProblemSet& problems);

PageModel buildWorksheetPages(const RunPlan& plan, const RunHeading& heading, Random& random,
                              const Clock& clock);
PageModel buildAnswerPages(const RunPlan& plan, const RunHeading& heading, Random& random,
                           const Clock& clock);
