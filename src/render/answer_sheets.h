#pragma once
// Answer pages typeset one after another: each page's title, then its rows
// of answers in columns, the next page below it on the same sheet when it
// fits there whole, on a new sheet when not. The pages take the fewest
// sheets they fit on at the least type size, and are set in the largest
// type that still fits them on that many (up to the largest the typesetter
// chooses unasked). A page too tall for a sheet goes on to the next, its
// title repeated with "(sheet 2 of 2)".
#include <vector>

#include "render/laid_sheet.h"
#include "render/sheet_geometry.h"
#include "shell/base/page_model.h"

double answerTypeSize(const std::vector<PrintedPage>& pages, const TypesetRequest& request);

std::vector<LaidSheet> answerSheets(const std::vector<PrintedPage>& pages,
                                    const TypesetRequest& request);
