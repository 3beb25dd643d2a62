#include "printing/print_run.h"

#include <optional>
#include <string>

#include "app/error_trap.h"
#include "app/printer_job.h"
#include "printing/run_log.h"
#include "printing/run_pages.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/screen_primitives.h"

namespace {

const std::string DefaultFileName = "FILENAME.EXT";

using Run = RunPages;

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
        LineEditor(
            console, name,
            run.origin == Origin::Setup ? EditMode::OutputFileSetup : EditMode::OutputFileBrowser);
        if (run.origin == Origin::Setup)
            clearArea(console, 20, 49, 30, 1, 0, 7);
        else
            clearArea(console, 15, 5, 30, 1, 0, 7);
        if (name == cancelMarker) {
            cancelled = true;
            return std::nullopt;
        }
        pleaseWait(console);
        ByteFile probe;
        if (!guarded(run.app, [&] { return run.app.files.openByteFile(name, probe); }))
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
    run.app.abortFlag = 1;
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

// Once worksheet pages are out, before the answer offer: a run the teacher
// leaves there is in the log all the same.
void logRun(Run& run) {
    if (run.worksheetPagesStarted > 0 && logPrintRun(run) != 0) tellNotLogged(run.app.console);
}

// The worksheet pages are one job, handed over before the answer offer so
// that a refusal is heard of while the teacher is still there; the answer
// pages are a second job. Esc at a refusal drops only that job.
void printToPrinter(Run& run) {
    bool printed = false;
    if (!printWorksheetJob(run, printed)) return;
    logRun(run);
    if (!printed || !answersWanted(run)) return;
    PrinterJob answers(run.app, jobTitle(run, PageKind::Answer));
    printAnswers(run);
    answers.end();
}

void printToFile(Run& run, bool& cancelled) {
    std::optional<std::string> name = askFileName(run, cancelled);
    if (!name) return;
    if (!prepareFile(run, *name)) return;
    const bool printed = printWorksheets(run);
    logRun(run);
    if (printed && answersWanted(run)) printAnswers(run);
    if (run.pdf) writePdfFile(run, *name);
}

}  // namespace

bool runPrint(App& app, const WorksheetFormat& format, const ProblemSet& problems, int pageCount,
              const PrintSettings& settings, Origin origin, Destination destination) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    Run run{app, format, problems, pageCount, settings, origin, destination, {}, {}, {}, false, {}};
    bool cancelled = false;
    if (run.toFile())
        printToFile(run, cancelled);
    else
        printToPrinter(run);
    clearRunAreas(app.console, origin, cancelled);
    // Not guarded: a failed close is not reported, as before nodiscard made
    // that visible (the file's destructor still writes what was pending).
    [[maybe_unused]] int ignored = run.output.close();
    return cancelled;
}
