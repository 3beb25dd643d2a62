#pragma once
// The short lists the print options screen opens to change one setting of the
// printed page. Each answers the setting's code; `layout` is the print options
// screen's origin (1 or 2) and places the list.
#include "app/app.h"
#include "printing/page_mode.h"
#include "printing/print_settings.h"
#include "worksheet/worksheet_format.h"

// Esc in a picker gives back the setting's default (PrintSettings), rather
// than the previous choice.
// 95 underscore, 196 box-drawing line, 176 overline on laser printers; Esc 45.
// Clears the layout's area afterwards.
LineType pickLineType(App& app, Origin layout);

// 1 to 6, the division samples; Esc 5. Clears the layout's area afterwards.
int pickDivisionLayout(App& app, Origin layout);

// 1 align decimals, 2 right justify, 3 mixture; Esc 4. Clears the layout's
// area afterwards.
NumberPosition pickNumberPosition(App& app, Origin layout);

// For a run of `pageCount` pages (2 to 5). Esc is not accepted, and the area
// is left for the caller to redraw.
PageMode pickPageMode(App& app, int pageCount, Origin layout);
