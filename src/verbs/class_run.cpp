/*
 * Carries out a class run from the saved formats and the class file to the printed pages, the log
 * and the closing report. The roster, the formats and the drawn pupils are parallel lists: entry i
 * of each belongs to the same pupil, and the drawing, the log and the report rely on that. Formats
 * are all settled before any problem is drawn, and all pupils are drawn before the first page is
 * delivered, so a bad format or a refused draw stops the run with nothing printed. ClassCodes is
 * shared by the whole drawing loop to keep the page codes apart.
 */
#include "verbs/class_run.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "printing/problem_generator.h"
#include "printing/pupil_heading.h"
#include "printing/run_log.h"
#include "shell/base/blanks.h"
#include "shell/base/cp437.h"
#include "shell/base/visible_text.h"
#include "verbs/class_delivery.h"
#include "verbs/class_roster.h"
#include "verbs/logged_runs.h"
#include "verbs/print_verb.h"
#include "verbs/saved_formats.h"

namespace {

// Page codes have three digits, 100 to 999.
constexpr int CodesThereAre = 900;
// Draws of a pupil's problems before a format whose ranges allow no other
// problems is taken to give the same pages as an earlier pupil's.
constexpr int DrawsForOtherProblems = 20;

// The codes the pupils drawn so far carry. Every code once while the run
// has no more pages than there are codes; past that (more than 180 pupils
// at 5 pages) every code once on each page number, so that a sheet's code
// and page still name one pupil.
class ClassCodes {
  public:
    // 180 pupils at 5 pages need exactly 900 codes and still get a different one for each page;
    // 181 pupils would need 905, so there codes are kept apart only among pages of the same
    // number.
    ClassCodes(int pupils, int pages)
        : everyCodeOnce_(pupils * pages <= CodesThereAre), pages_(pages) {}
    bool taken(int page, const std::string& code) const {
        // Codes beyond the run's last page are not recorded by add, so they are never reported as
        // taken.
        if (page > pages_) return false;
        return everyCodeOnce_ ? all_.contains(code)
                              : onPage_[static_cast<std::size_t>(page - 1)].contains(code);
    }
    // Records the codes of the printed pages only. Both collections are filled, though taken
    // consults just one of them for a given run.
    void add(const RunHeading& heading) {
        for (int page = 1; page <= pages_; ++page) {
            const std::string& code = heading.codes[static_cast<std::size_t>(page - 1)];
            all_.insert(code);
            onPage_[static_cast<std::size_t>(page - 1)].insert(code);
        }
    }

  private:
    bool everyCodeOnce_;
    int pages_;
    std::set<std::string> all_;
    std::array<std::set<std::string>, ProblemSet::MaxPages> onPage_;
};

struct PupilFormat {
    int slot = 0;
    std::string name;  // the saved format's, trimmed
    WorksheetFormat format;
};

std::string lineOf(const std::string& classFile, const RosterPupil& pupil) {
    return classFile + " line " + std::to_string(pupil.line) + ": ";
}

// Each pupil's format: their line's, else the class's. The status to stop
// with, or Done.
int pupilFormats(const VerbContext& context, const FormatTable& table, const PrintRequest& request,
                 const Roster& roster, std::vector<PupilFormat>& formats) {
    // The class's format has to exist even if every line names its own. After this check, a slot
    // of 0 in the loop can only come from a pupil's own line.
    int classSlot = locateSlot(table, request.name);
    if (classSlot == 0) return context.failed(noSavedFormat(request.name));
    for (const RosterPupil& pupil : roster.pupils) {
        int slot = pupil.formatName.empty() ? classSlot : locateSlot(table, pupil.formatName);
        // The line is named only when the pupil's own format is at fault; a fault of the class's
        // format concerns no single line.
        std::string where = pupil.formatName.empty() ? "" : lineOf(request.classFile, pupil);
        if (slot == 0) return context.failed(where + noSavedFormat(pupil.formatName));
        PupilFormat format{slot, trimBlanks(table.slot(slot).name()), {}};
        // printableFormat fills in the format that the pages are drawn from; text in its result
        // means the format cannot be used, which ends the verb as wrong usage.
        std::string refusal = printableFormat(table, slot, request.answerDecimals, format.format);
        if (!refusal.empty()) return context.wrongUsage(where + refusal);
        formats.push_back(std::move(format));
    }
    return exitstatus::Done;
}

// Compares the problems position by position, so the same problems in another order count as
// different pages. The grid's size is taken from one format, so both sets must have been drawn
// from the same one.
bool samePages(const ProblemSet& a, const ProblemSet& b, const WorksheetFormat& format, int pages) {
    for (int page = 1; page <= pages; ++page)
        for (int row = 1; row <= format.problemsDown; ++row)
            for (int column = 1; column <= format.problemsAcross; ++column) {
                const Problem& x = a.at(page, row, column);
                const Problem& y = b.at(page, row, column);
                if (x.top != y.top || x.middle != y.middle || x.bottom != y.bottom ||
                    x.sign != y.sign)
                    return false;
            }
    return true;
}

bool drawnBefore(const ProblemSet& problems, const PupilFormat& format,
                 const std::vector<PupilFormat>& formats, const std::vector<PupilPages>& earlier) {
    // The earlier list holds only the pupils already drawn and is shorter than the list of
    // formats; its entry i goes with formats[i]. The slot is compared first, so samePages sees
    // only sets of one format.
    for (std::size_t i = 0; i < earlier.size(); ++i)
        if (formats[i].slot == format.slot &&
            samePages(problems, earlier[i].problems, format.format, earlier[i].pageCount))
            return true;
    return false;
}

// The pupil's problems, other than every earlier pupil's of the same
// format where its ranges allow; the refusal of a format that cannot be
// drawn, or "".
std::string drawProblems(Services& services, const PrintRequest& request, const PupilFormat& format,
                         const std::vector<PupilFormat>& formats, std::vector<PupilPages>& pupils,
                         PupilPages& pupil) {
    PageMode mode = request.same ? PageMode::AllTheSame : PageMode::EachDifferent;
    // Repeated problems never refuse a run. If all 20 draws match some earlier pupil's pages, the
    // last draw stays in place and is printed; only a refusal by the generator is passed back.
    for (int draw = 1; draw <= DrawsForOtherProblems; ++draw) {
        GeneratedProblems generated =
            generateProblems(services.random, services.clock, format.format, request.pages, mode);
        if (generated.refused()) return generated.refusal;
        pupil.problems = generated.problems;
        if (!drawnBefore(pupil.problems, format, formats, pupils)) break;
    }
    return "";
}

// The name is measured as the pages carry it, in PC bytes, beside the worksheet heading and, if
// answers were asked for, beside the answer sheet's line as well. The warning shows the name as
// the class file spells it.
void warnOfCutNames(const VerbContext& context, const PrintRequest& request,
                    const RosterPupil& roster, const PupilPages& pupil) {
    std::string answerLine = "ANSWER SHEET  " + pupil.heading.codes[0] + "-1  " +
                             std::string(operationName(pupil.format.operation));
    if (pupilNameFits(pupil.heading.heading, pupil.heading.pupil) &&
        (!request.answers || pupilNameFits(answerLine, pupil.heading.pupil)))
        return;
    context.warn(lineOf(request.classFile, roster) + "the name '" + roster.name +
                 "' is too long for the top line of its pages; it is cut");
}

// Every pupil's pages drawn; the status to stop with, or Done.
int drawClass(const VerbContext& context, const PrintRequest& request, const Roster& roster,
              const std::vector<PupilFormat>& formats, std::vector<PupilPages>& pupils) {
    Services& services = context.services;
    // The settings and the heading are read once, before the loop, so all the pupils' pages share
    // them.
    PrintSettings settings = printSettingsInForce();
    if (request.typeSize) settings.typeSize = *request.typeSize;
    std::string heading = activeHeading(context);
    ClassCodes codes(static_cast<int>(roster.pupils.size()), request.pages);
    auto taken = [&codes](int page, const std::string& code) { return codes.taken(page, code); };
    for (std::size_t i = 0; i < roster.pupils.size(); ++i) {
        PupilPages pupil{formats[i].format, {}, request.pages, settings, {}};
        std::string refusal = drawProblems(services, request, formats[i], formats, pupils, pupil);
        if (!refusal.empty()) {
            std::string message = roster.pupils[i].formatName.empty()
                                      ? ""
                                      : lineOf(request.classFile, roster.pupils[i]);
            message += "'" + formats[i].name + "': ";
            return context.failed(message + refusal);
        }
        // The new heading's codes are checked against the earlier pupils' through taken. They must
        // be added before the next pupil is drawn, or that pupil could be given the same codes.
        pupil.heading = drawRunHeading(services.random, services.clock, heading, taken);
        // Has to be set before warnOfCutNames, which measures this converted name.
        pupil.heading.pupil = utf8ToCp437(roster.pupils[i].name);
        codes.add(pupil.heading);
        warnOfCutNames(context, request, roster.pupils[i], pupil);
        pupils.push_back(std::move(pupil));
    }
    return exitstatus::Done;
}

// One record per pupil whose worksheet pages went out, each telling how
// the class run ended.
void logClass(const VerbContext& context, const PrintRequest& request, const Roster& roster,
              const std::vector<PupilPages>& pupils, const std::string& setPageCodes,
              const VerbRunResult& result) {
    if (!result.leftPages) return;
    // When the run broke off, pupils with no worksheet page started get no record; one whose pages
    // were only partly started does.
    const int started = pupilsStarted(pupils, result.worksheetPagesStarted);
    const Clock& clock = context.services.clock;
    // Made once, outside the loop, because a reprint puts the records of a run together by their
    // date and this text. The first pupil's code tells apart two runs with the same time, and a
    // reprint shows the first eight characters as the time.
    std::string classRun = clock.currentTime() + " " + pupils.front().heading.codes[0];
    Destination to = request.outputFile.empty() ? Destination::Printer : Destination::File;
    for (int i = 0; i < started; ++i) {
        const PupilPages& pupil = pupils[static_cast<std::size_t>(i)];
        RunPlan plan = pupil.plan();
        PrintRecord record = printRecordOf({plan, to, pupil.heading, setPageCodes, result.end},
                                           clock.today(), clock.currentTime());
        record.pupil = PupilOfRun{roster.pupils[static_cast<std::size_t>(i)].name,
                                  request.classFile, classRun};
        // After a record that could not be logged, the remaining pupils are not tried; the verb's
        // status does not depend on it.
        if (!logRecord(context, record)) return;
    }
}

// Reached only after a run that printed to its end, so it can name every pupil with the codes of
// their pages.
void reportClass(const VerbContext& context, const PrintRequest& request, const Roster& roster,
                 const std::vector<PupilFormat>& formats, const std::vector<PupilPages>& pupils) {
    for (std::size_t i = 0; i < pupils.size(); ++i)
        context.out << visibleText(roster.pupils[i].name) << ": " << visibleCp437(formats[i].name)
                    << pageCodesText(pupils[i].heading.codes, pupils[i].pageCount) << '\n';
    context.out << visibleText(request.classFile) << ": " << pupils.size()
                << (pupils.size() == 1 ? " pupil" : " pupils")
                << (request.outputFile.empty() ? " to the printer"
                                               : " to " + visibleText(request.outputFile))
                << '\n';
}

}  // namespace

// readRoster turns away a file without pupils, so the later steps can count on at least one, as
// logClass does when it takes the first pupil's code.
int classRunVerb(const VerbContext& context, const PrintRequest& request) {
    FormatTable table;
    if (!loadSavedFormats(context, table)) return exitstatus::Failed;
    Roster roster;
    if (!readRoster(context, request.classFile, roster)) return exitstatus::Failed;
    std::vector<PupilFormat> formats;
    if (int status = pupilFormats(context, table, request, roster, formats)) return status;
    std::vector<PupilPages> pupils;
    if (int status = drawClass(context, request, roster, formats, pupils)) return status;

    std::string setPageCodes = setPageCodesInForce(context);
    VerbDelivery delivery{request.outputFile, true, request.answers};
    VerbRunResult result =
        deliverClass(context, pupils, classTitle(request.classFile), setPageCodes, delivery);
    // Logged before the outcome is looked at, so that a run that failed after some pages had gone
    // out is on record too.
    logClass(context, request, roster, pupils, setPageCodes, result);
    if (result.end.outcome != RunOutcome::Printed) return context.failed(result.end.failure);
    reportClass(context, request, roster, formats, pupils);
    return exitstatus::Done;
}
