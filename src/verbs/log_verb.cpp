/*
 * Walks the log through LoggedRuns and writes a line for each record that decodes, as soon as it
 * is read.
 */
#include "verbs/log_verb.h"

#include <string>

#include "verbs/logged_runs.h"

int logVerb(const VerbContext& context) {
    LoggedRuns runs(context);
    bool missing = false;
    if (!runs.open(missing)) {
        // A log that is absent only earns a warning and status 0; a read error was already told by
        // open().
        if (!missing) return exitstatus::Failed;
        context.warn("no print runs yet: " + std::string(PrintLogFileName) + " is not in " +
                     context.services.files.currentDirectory().string());
        return exitstatus::Done;
    }
    PrintRecord record;
    while (runs.next()) {
        if (!runs.decode(record)) continue;
        std::string ending = runEnding(record);
        context.out << runSummary(record) << (ending.empty() ? "" : "  " + ending) << '\n';
        // Nobody takes the rest; the failed write is told on the way out.
        if (!context.out) return exitstatus::Failed;
    }
    // Damaged lines are counted during the walk, so their report has to wait for its end.
    runs.tellDamage();
    return runs.failed() ? exitstatus::Failed : exitstatus::Done;
}
