#pragma once
// `reprint --pupil NAME` and `reprint --class FILE`: the runs of class runs
// found by whose they are rather than by a code. A pupil's latest run, or
// the Nth from the newest with --run; a whole class run, its pupils in
// roster order, the one of --date or --run when the file was used for more.
#include <string>

#include "verbs/logged_runs.h"
#include "verbs/verb_context.h"

int reprintPupil(const VerbContext& context, LoggedRuns& runs, const std::string& date,
                 const ReprintRequest& request);
int reprintClass(const VerbContext& context, LoggedRuns& runs, const std::string& date,
                 const ReprintRequest& request);

// Whether two names lead to the same class file as they are spelled ("5B.txt"
// and "./5B.txt" do).
bool sameClassFile(const std::string& logged, const std::string& asked);
