#include "printing/print_run.h"

#include <optional>
#include <string>

#include "app/error_trap.h"
#include "printer/printer_function.h"
#include "printing/page_builder.h"
#include "printing/page_delivery.h"
#include "printing/page_panel.h"
#include "printing/run_log.h"
#include "printing/screen_watcher.h"
#include "shell/platform/page_file.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/screen_primitives.h"

namespace {

const std::string DefaultFileName = "FILENAME.EXT";

// Everything one run carries from its first question to its last page.
struct Run {
    App& app;
    RunPlan plan;
    Origin origin;
    Destination destination;
    RunHeading heading{};
    std::string setPageCodes{};

    int column(int left, int right) const { return origin == Origin::Setup ? left : right; }
    bool toFile() const { return destination == Destination::File; }
    PanelSide side() const {
        return origin == Origin::Browser ? PanelSide::Right : PanelSide::Left;
    }
};

void askOverwrite(Console& console, const std::string& name) {
    int left = (47 - static_cast<int>(name.size())) / 2;
    std::string question = " " + name + " already exists - Overwrite Y/N ";
    alertLine(console, left, question);
}

// The file name, once the user has agreed to overwrite an existing file;
// nothing when the name was cancelled or a file step abandoned.
std::optional<std::string> askFileName(Run& run, bool& cancelled) {
    Console& console = run.app.console;
    for (;;) {
        std::string name = DefaultFileName;
        clearArea(console, 19, run.column(7, 53), 18, 2, 0, 3);
        console.locate(20, run.column(8, 54), false);
        console.printText("Input file name");
        EditEnding ending = LineEditor(
            console, name,
            run.origin == Origin::Setup ? EditMode::OutputFileSetup : EditMode::OutputFileBrowser);
        if (run.origin == Origin::Setup)
            clearArea(console, 20, 49, 30, 1, 0, 7);
        else
            clearArea(console, 15, 5, 30, 1, 0, 7);
        if (ending == EditEnding::Escaped) {
            cancelled = true;
            return std::nullopt;
        }
        pleaseWait(console);
        // A PDF's name is not taken until its PDF is complete.
        bool exists = true;
        if (isPdfName(name) &&
            !guarded(run.app, [&] { return run.app.files.fileExists(name, exists); }))
            return std::nullopt;
        if (!exists) return name;
        ByteFile probe;
        if (!guarded(run.app, [&] {
                return run.app.files.openByteFile(name, probe, ByteAccess::Destination);
            }))
            return std::nullopt;
        std::int64_t length = 0;
        if (!guarded(run.app, [&] { return probe.length(length); })) return std::nullopt;
        bool overwrite = true;
        if (length > 0) {
            askOverwrite(console, name);
            overwrite = askYesNo(console);
        }
        if (!guarded(run.app, [&] { return probe.close(); })) return std::nullopt;
        if (overwrite) return name;
    }
}

// Offers the answer sheet; true when the user asked for it.
bool answersWanted(Run& run) {
    Console& console = run.app.console;
    std::string word = run.toFile() ? "file" : "printer";
    int column = run.column(6, 52);
    AnswersBox(console, 18, column, 20, 4, 1, 3);
    console.setColor(0, 3);
    console.locate(21, column + (16 - static_cast<int>(word.size())) / 2, false);
    console.printText("to " + word);
    escOnlyHelpLine(console);
    if (waitForChoice(console, {keys::Enter, keys::Esc}) == keys::Enter) return true;
    run.app.abortFlag = AbortFlag::Abandoned;
    return false;
}

void clearRunAreas(Console& console, Origin origin, bool cancelled) {
    if (origin == Origin::Browser) {
        clearArea(console, 9, 4, 28, 12, 0, 7);
        clearArea(console, 18, 52, 21, 5, 0, 7);
    } else {
        clearArea(console, 18, 3, 25, 5, 0, 7);
    }
    if (!cancelled) clearArea(console, 18, origin == Origin::Browser ? 33 : 28, 19, 5, 0, 7);
}

void tellNotLogged(Console& console) {
    centredAlertLine(console, NotLoggedText);
    flushKeys(console);
    console.waitKey();
}

// The heading loaded and the page codes drawn: what every page opens with.
void startRun(Run& run) {
    run.heading = drawRunHeading(run.app.random, run.app.clock, loadActiveHeader(run.app));
}

PageModel answerPages(Run& run) {
    return buildAnswerPages(run.plan, run.heading, run.app.random, run.app.clock);
}

int logRunQuietly(Run& run, const RunEnd& end) {
    return logPrintRun(run.app.files, run.app.clock,
                       {run.plan, run.destination, run.heading, run.setPageCodes, end});
}

// Once the run has ended, so that its record tells how.
void logRun(Run& run, const DeliveryTarget& target, const DeliveryResult& worksheets,
            const DeliveryResult& last, bool answers) {
    if (!runLeftPages(target.destination, worksheets, last)) return;
    if (logRunQuietly(run, runEndOf(target, last, answers)) != 0) tellNotLogged(run.app.console);
}

// The worksheet pages are on paper by the time the answers are offered: a
// teacher who closes the terminal there finds them in the log all the same.
bool answersWantedAfterPrinting(Run& run) {
    try {
        return answersWanted(run);
    } catch (...) {
        [[maybe_unused]] int logged = logRunQuietly(run, RunEnd{});
        throw;
    }
}

// The worksheet pages are one job, handed over before the answer offer so
// that a refusal is heard of while the teacher is still there; the answer
// pages are a second job. Esc at a refusal drops only that job.
void printToPrinter(Run& run) {
    run.setPageCodes = setPageCodes(run.app);
    startRun(run);
    ScreenWatcher watcher(run.app, run.side(), run.toFile());
    DeliveryTarget target{Destination::Printer, "", run.setPageCodes, run.plan.settings.typeSize};
    PageDelivery delivery(run.app.printer, run.app.files, watcher, target);
    DeliveryResult worksheets =
        delivery.deliver(buildWorksheetPages(run.plan, run.heading, run.app.random, run.app.clock));
    bool answers = worksheets.done() && answersWantedAfterPrinting(run);
    DeliveryResult last = answers ? delivery.deliver(answerPages(run)) : worksheets;
    logRun(run, target, worksheets, last, answers);
}

void printToFile(Run& run, bool& cancelled) {
    std::optional<std::string> name = askFileName(run, cancelled);
    if (!name) return;
    // A printer file that cannot be read gives no codes; the run goes on.
    run.setPageCodes = setPageCodes(run.app);
    drawPagePanel(run.app.console, run.side(), true, 1);
    startRun(run);
    ScreenWatcher watcher(run.app, run.side(), run.toFile());
    DeliveryTarget target{Destination::File, *name, run.setPageCodes, run.plan.settings.typeSize};
    PageDelivery delivery(run.app.printer, run.app.files, watcher, target);
    DeliveryResult last = delivery.open();
    PageModel pages;
    if (last.done()) {
        pages = buildWorksheetPages(run.plan, run.heading, run.app.random, run.app.clock);
        last = delivery.deliver(pages);
    }
    // Esc at the answer offer leaves the worksheet pages a finished file; a
    // run given up on the way leaves the old file as it was, and nothing of
    // the file is there before it is finished.
    bool answers = last.done() && answersWanted(run);
    if (answers) {
        drawPagePanel(run.app.console, run.side(), true, 1);
        last = delivery.deliver(answerPages(run));
    }
    if (last.done()) last = delivery.finish(jobTitle(pages));
    logRun(run, target, last, last, answers);
}

}  // namespace

bool runPrint(App& app, const WorksheetFormat& format, const ProblemSet& problems, int pageCount,
              const PrintSettings& settings, Origin origin, Destination destination) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    Run run{app, {format, problems, pageCount, settings}, origin, destination};
    bool cancelled = false;
    if (run.toFile())
        printToFile(run, cancelled);
    else
        printToPrinter(run);
    clearRunAreas(app.console, origin, cancelled);
    return cancelled;
}
