#pragma once
// The formats file as the verbs read it: a missing file is an answer of its
// own, not an empty file created on the way.
#include <string>

#include "formats/format_table.h"
#include "verbs/verb_context.h"

// Loads the table; false (after telling why on stderr) when there is no
// formats file or it cannot be read.
bool loadSavedFormats(const VerbContext& context, FormatTable& table);

// What a name that locates no saved format is told.
std::string noSavedFormat(const std::string& name);
