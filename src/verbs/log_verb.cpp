#include "verbs/log_verb.h"

#include <string>

#include "verbs/logged_runs.h"

int logVerb(const VerbContext& context) {
    PrintLog log;
    bool missing = false;
    if (!readLoggedRuns(context, log, missing)) {
        if (!missing) return exitstatus::Failed;
        context.err << "sumwell3: no print runs yet: " << PrintLogFileName << " is not in "
                    << context.services.files.currentDirectory().string() << '\n';
        return exitstatus::Done;
    }
    for (auto run = log.runs.rbegin(); run != log.runs.rend(); ++run)
        context.out << runSummary(run->record) << '\n';
    return exitstatus::Done;
}
