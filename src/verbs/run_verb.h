#pragma once
// Runs the verb the command line asked for; answers the exit status.
#include "verbs/verb_context.h"
#include "verbs/verb_request.h"

int runVerb(const VerbContext& context, const VerbRequest& request);
