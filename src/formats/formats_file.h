#pragma once
// The formats file SUMWELL3.DAT and the table that follows it. Every file
// step is guarded; the caller tests app.abortFlag afterwards.
#include <string_view>

#include "app/app.h"
#include "formats/format_table.h"
#include "shell/base/data_files.h"
#include "shell/platform/file_system.h"

// Fills the table from the formats file (created empty when missing), at most
// 100 records. Leaves "PLEASE WAIT" on line 25. When a step is abandoned,
// abortFlag is 1, formatsLoaded is false and the table is as it was.
void loadFormats(App& app, FormatTable& table);

// Loads the table when it is not loaded yet, or when another copy of the
// program saved the formats file since and the table holds nothing unsaved.
void loadFormatsIfNeeded(App& app, FormatTable& table);

// Writes slots 1 to formatCount as the new formats file: first all of a
// temporary file of its own, flushed to the disk, then renamed over
// SUMWELL3.DAT in one step, so the old file stays whole until the new one
// replaces it. changeMark becomes Unchanged only when the replacement is done.
// When another copy saved the file since the table was loaded, the table is
// loaded again; the one format just saved (`savedSlot`, 0 for changes made in
// the list) is then put into it by name and written, and any other change is
// dropped with a word on line 25.
void rewriteFormatsFile(App& app, FormatTable& table, int savedSlot = 0);
