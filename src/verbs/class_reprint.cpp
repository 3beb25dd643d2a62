/*
 * Finds earlier class runs in the print log and sends their pages out again, for one pupil or for
 * a whole class. Both ways read the log newest first through nextOfDay, which keeps to one day
 * when a date is given. The pupil's way stops at the wanted record and hands it to rebuildRun. The
 * class's way reads to the end, groups the records into runs, and then either lists the runs or
 * rebuilds the chosen one through deliverClass. Both tell of log damage and stop on a failed read
 * before they judge what was found.
 */
#include "verbs/class_reprint.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "shell/base/blanks.h"
#include "shell/base/visible_text.h"
#include "verbs/class_delivery.h"
#include "verbs/reprint_verb.h"

namespace {

std::string onDate(const std::string& date) {
    return date.empty() ? "" : " on " + date;
}

// A line that cannot be of that day is passed over undecoded.
bool nextOfDay(LoggedRuns& runs, const std::string& date, PrintRecord& record) {
    while (runs.next()) {
        std::optional<RecordOpening> opening = recordOpening(runs.line());
        // A line whose opening cannot be read is not skipped here; it goes on to be decoded, and
        // its date is then checked on the decoded record.
        if (opening && !date.empty() && opening->date != date) continue;
        if (runs.decode(record) && (date.empty() || record.date == date)) return true;
    }
    return false;
}

// One class run of the file, as the log tells it, newest first.
struct ClassRunSeen {
    std::string key;  // date and class run
    std::string started;
    int pupils = 0;
};

struct FoundClass {
    std::vector<ClassRunSeen> seen;
    std::vector<PrintRecord> chosen;  // newest first
};

// Groups the day's records of this class file into runs by date and class run, in the order met,
// so that index 0 is the newest. The log is read to its end even once the wanted run is complete,
// because the callers need the number of runs for the range check and the pupils of each for the
// list.
void findClassRuns(LoggedRuns& runs, const std::string& date, const ReprintRequest& request,
                   FoundClass& found) {
    const std::size_t wanted = static_cast<std::size_t>(request.run.value_or(1));
    PrintRecord record;
    while (nextOfDay(runs, date, record)) {
        if (!record.pupil || !sameClassFile(record.pupil->classFile, request.classFile)) continue;
        std::string key = record.date + " " + record.pupil->classRun;
        auto at = std::find_if(found.seen.begin(), found.seen.end(),
                               [&](const ClassRunSeen& seen) { return seen.key == key; });
        if (at == found.seen.end())
            at = found.seen.insert(found.seen.end(),
                                   {key, record.date + " " + record.pupil->classRun.substr(0, 8)});
        ++at->pupils;
        // With --run 2 the second run met has index 1, and 1 + 1 == 2 keeps its records; without
        // --run the newest run's are kept.
        if (static_cast<std::size_t>(at - found.seen.begin()) + 1 == wanted)
            found.chosen.push_back(record);
    }
}

// The numbers printed count from the newest run, within the day if a date was given, just as
// findClassRuns counts them, so a number from this list picks that run when the same date is given
// again.
int listClassRuns(const VerbContext& context, const FoundClass& found,
                  const std::string& classFile) {
    context.warn(std::to_string(found.seen.size()) + " class runs of " + classFile +
                 " are logged; pick one with --date or --run N:");
    for (std::size_t i = 0; i < found.seen.size(); ++i)
        context.err << "  --run " << i + 1 << "  " << found.seen[i].started << "  "
                    << found.seen[i].pupils << (found.seen[i].pupils == 1 ? " pupil" : " pupils")
                    << '\n';
    return exitstatus::Usage;
}

int rebuildClass(const VerbContext& context, std::vector<PrintRecord> records,
                 const ReprintRequest& request) {
    // The pupils were logged in roster order and read back newest first, so turning the records
    // round restores the roster order. It also makes front() the first pupil, whose record
    // supplies the title, the set page codes and the delivery. There must be at least one record.
    std::reverse(records.begin(), records.end());
    std::vector<PupilPages> pupils;
    for (const PrintRecord& record : records) {
        PrintSettings settings = record.settings;
        if (request.typeSize) settings.typeSize = *request.typeSize;
        pupils.push_back({record.format,
                          record.problems,
                          record.pageCount,
                          settings,
                          {record.heading, record.codes, pupilOnPage(record)}});
    }
    const PrintRecord& first = records.front();
    VerbDelivery delivery = deliveryOf(request, first);
    RunEnd end = deliverClass(context, pupils, classTitle(first.pupil->classFile),
                              first.setPageCodes, delivery)
                     .end;
    if (end.outcome != RunOutcome::Printed) return context.failed(end.failure);
    context.out << visibleText(first.pupil->classFile) << " " << first.date << " "
                << first.pupil->classRun.substr(0, 8) << ": " << pupils.size()
                << (pupils.size() == 1 ? " pupil" : " pupils")
                << (request.outputFile.empty() ? " reprinted"
                                               : " reprinted to " + visibleText(request.outputFile))
                << '\n';
    return exitstatus::Done;
}

}  // namespace

// Compares spelling only and never looks at the disk, so a relative and an absolute path to one
// file do not match.
bool sameClassFile(const std::string& logged, const std::string& asked) {
    return std::filesystem::path(logged).lexically_normal() ==
           std::filesystem::path(asked).lexically_normal();
}

int reprintPupil(const VerbContext& context, LoggedRuns& runs, const std::string& date,
                 const ReprintRequest& request) {
    const std::string name = trimBlanks(request.pupil);
    const int wanted = request.run.value_or(1);
    int count = 0;
    PrintRecord record;
    // The count is tested before the next read, so the loop ends with the wanted record still in
    // place; one more read could overwrite it.
    while (count < wanted && nextOfDay(runs, date, record))
        if (record.pupil && record.pupil->name == name) ++count;
    runs.tellDamage();
    if (runs.failed()) return exitstatus::Failed;
    if (count == 0)
        return context.failed("no logged run is of the pupil '" + name + "'" + onDate(date));
    if (count < wanted) return runOutOfRange(context, wanted, static_cast<std::size_t>(count));
    return rebuildRun(context, record, request);
}

int reprintClass(const VerbContext& context, LoggedRuns& runs, const std::string& date,
                 const ReprintRequest& request) {
    FoundClass found;
    findClassRuns(runs, date, request, found);
    runs.tellDamage();
    if (runs.failed()) return exitstatus::Failed;
    if (found.seen.empty())
        return context.failed("no logged class run of " + request.classFile + onDate(date));
    std::size_t count = found.seen.size();
    if (request.run && static_cast<std::size_t>(*request.run) > count)
        return runOutOfRange(context, *request.run, count);
    // Without --run, several runs are listed rather than the newest being taken; a --run number
    // has passed the range check above.
    if (!request.run && count > 1) return listClassRuns(context, found, request.classFile);
    return rebuildClass(context, std::move(found.chosen), request);
}
