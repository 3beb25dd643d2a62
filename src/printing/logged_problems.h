#pragma once
// The problems of one logged page as the print log keeps them: a line of
// text such as "45.25-12.5 7.1-3.75", each problem its numbers joined by
// its sign, row after row. Short to write and quick to read back, which a
// log of many thousand runs needs; and the checks that hold a logged
// problem to what its format can draw.
#include <string>
#include <string_view>

#include "printing/problem_set.h"
#include "worksheet/worksheet_format.h"

// Page `page` of the problems: problemsAcross x problemsDown of them, each
// "top sign bottom" ("top+middle+bottom" with a middle number), division
// as "divisor)dividend". Numbers are written with at most four places,
// as every number the generator draws has.
std::string loggedPageText(const ProblemSet& problems, const WorksheetFormat& format, int page);

// The problems of `text` into page `page`; false when the text is not one
// loggedPageText writes or a problem does not fit the format.
bool readLoggedPage(std::string_view text, const WorksheetFormat& format, int page,
                    ProblemSet& problems);

// Whether the generator could have drawn the problem's signs for this
// format: a sign of its operation, no divisor of 0, no difference below 0.
bool signRulesHold(const Problem& problem, const WorksheetFormat& format);

// The same, and every printed number a whole part within its range and no
// more places than its field has: what a logged page text is held to.
bool problemFitsFormat(const Problem& problem, const WorksheetFormat& format);
