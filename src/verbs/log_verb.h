#pragma once
// `sumwell3 log`: the logged print runs, newest first, read from the end of
// the log as they are written out, so that `sumwell3 log | head` reads only
// the runs it shows.
#include "verbs/verb_context.h"

int logVerb(const VerbContext& context);
