#pragma once
// The formats file SUMWELL3.DAT and the table that follows it. Every file
// step is guarded; the caller tests app.abortFlag afterwards.
#include <string_view>

#include "formats/format_table.h"
#include "shell/app.h"
#include "shell/base/data_files.h"

// Fills the table from the formats file (created empty when missing), at most
// 100 records. Leaves "PLEASE WAIT" on line 25. When a step is abandoned,
// abortFlag is 1, formatsLoaded is false and the table is as it was.
void loadFormats(App& app, FormatTable& table);

// Writes slots 1 to formatCount as the new formats file: first all of
// TEMP.DAT, flushed to the disk, then renamed over SUMWELL3.DAT in one step,
// so the old file stays whole until the new one replaces it. changeMark
// becomes Unchanged only when the replacement is done.
void rewriteFormatsFile(App& app, FormatTable& table);
