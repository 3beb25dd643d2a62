#pragma once
// Saving the settings of the worksheet set-up under a name: a new format, or
// the replacement of the settings of one that has the name already.
#include "app/app.h"
#include "formats/format_table.h"
#include "worksheet/worksheet_format.h"

// Asks for the name and a confirmation, then adds or replaces the format and
// rewrites the formats file. Changes nothing in `format`.
void saveFormat(App& app, FormatTable& table, const WorksheetFormat& format);
