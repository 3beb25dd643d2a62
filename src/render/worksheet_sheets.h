#pragma once
// A worksheet page typeset: its heading and code at the top of the sheet,
// then its rows of problems in columns, the room to work shared out below
// each row, in the largest type at which the page fits one sheet with its
// gaps (up to the largest the typesetter chooses unasked, never below the
// full text page's size or the least size asked for). A page that does not
// fit at that size goes on to further sheets, each headed by the heading
// and the code with "(sheet 2 of 3)".
#include <vector>

#include "render/laid_sheet.h"
#include "render/sheet_geometry.h"
#include "shell/base/page_model.h"

// The size the page is set in, as described above.
double worksheetTypeSize(const PrintedPage& page, const TypesetRequest& request);

std::vector<LaidSheet> worksheetSheets(const PrintedPage& page, const TypesetRequest& request);
