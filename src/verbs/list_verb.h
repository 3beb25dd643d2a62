#pragma once
// `sumwell3 list`: the saved formats in the order "View list" shows them.
#include <string>

#include "formats/format_record.h"
#include "verbs/verb_context.h"

// One row of the table: the name as stored, the operation, across x down,
// and the digits and decimals of each number (top/middle/bottom, or
// divisor/dividend for division). Name and operation come from the file,
// which anyone may have written: their PC characters are written in UTF-8,
// their control bytes as ^X.
std::string formatListRow(const FormatRecord& record);
inline const std::string FormatListHeading =
    "Name                  Operation        Across x down  Digits  Decimals";

int listVerb(const VerbContext& context);
