#pragma once
// `sumwell3 list`: the saved formats in the order "View list" shows them.
#include <string>

#include "formats/format_record.h"
#include "verbs/verb_context.h"

// One row of the table: the name as stored, the operation, across x down,
// and the digits and decimals of each number (top/middle/bottom, or
// divisor/dividend for division).
std::string formatListRow(const FormatRecord& record);
inline const std::string FormatListHeading =
    "Name                  Operation        Across x down  Digits  Decimals";

int listVerb(const VerbContext& context);
