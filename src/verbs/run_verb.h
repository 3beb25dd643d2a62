#pragma once
// Runs the verb the command line asked for; answers the exit status. A file
// named after -o is checked before any work, and a verb whose output could
// not be written to stdout has failed.
#include "verbs/verb_context.h"
#include "verbs/verb_request.h"

int runVerb(const VerbContext& context, const VerbRequest& request);
