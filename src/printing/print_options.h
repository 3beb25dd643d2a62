#pragma once
// The last step before printing: pages, page mode, the problems of the visit,
// and the destination menu.
#include "app/app.h"
#include "worksheet/worksheet_format.h"

void printOptions(App& app, const WorksheetFormat& format, Origin origin);
