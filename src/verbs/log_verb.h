#pragma once
// `sumwell3 log`: the logged print runs, newest first.
#include "verbs/verb_context.h"

int logVerb(const VerbContext& context);
