#pragma once
// `sumwell3 print NAME`: a saved format printed as the formats browser
// prints it, without the menus, and logged like any run.
#include "verbs/verb_context.h"

int printVerb(const VerbContext& context, const PrintRequest& request);
