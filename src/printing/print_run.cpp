#include "printing/print_run.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "printer/printer_function.h"
#include "printing/guarded_writes.h"
#include "printing/page_layout.h"
#include "shell/error_trap.h"
#include "shell/platform/page_file.h"
#include "shell/printer_job.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/screen_primitives.h"

namespace {

const std::string defaultFileName = "FILENAME.EXT";

// Everything one run carries from its first question to its last page.
struct Run {
    App& app;
    const WorksheetFormat& format;
    const ProblemSet& problems;
    int pageCount;
    const PrintSettings& settings;
    Origin origin;
    Destination destination;
    PageHeaderRun header;
    std::string setPageCodes;
    TextOutput output;
    // A file named *.pdf gets the pages rendered, as the spooler route prints
    // them: they gather here and are written when the run ends.
    bool pdf = false;
    SheetChannel pdfPages;

    int column(int left, int right) const { return origin == Origin::Setup ? left : right; }
    bool toFile() const { return destination == Destination::File; }
    bool abandoned() const { return app.abortFlag != 0; }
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
        std::string name = defaultFileName;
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

bool prepareFile(Run& run, const std::string& name) {
    run.setPageCodes = setPageCodes(run.app);
    if (run.app.abortFlag == printerAbandoned) return false;
    printPageHeader(run.app, run.header, std::string(operationName(run.format.operation)), 1,
                    PageKind::Worksheet, panelPlace(run.origin), Destination::File);
    if (run.abandoned()) return false;
    if (run.pdf) return true;
    return guarded(run.app, [&] { return run.app.files.openTextOutput(name, run.output); });
}

std::string jobTitle(const Run& run, PageKind kind) {
    return printRunTitle(run.format, run.header, run.pageCount, kind);
}

void showPageCounter(Run& run, int page) {
    Console& console = run.app.console;
    console.locate(21, run.column(9, 55), false);
    console.setColor(0, 3);
    console.printText("   Page ");
    console.setColor(1, 3);
    console.printNumber(page);
}

OutputChannel& channelOf(Run& run) {
    if (!run.toFile()) return run.app.printer;
    if (run.pdf) return run.pdfPages;
    return run.output;
}

// The lines that open a page: written by the run for a file, printed by the
// page header for the printer.
bool writePageHeader(Run& run, int page, PageKind kind) {
    run.app.abortFlag = 0;
    if (run.toFile()) {
        showPageCounter(run, page);
        // Codes are no text: a PDF's first line stays empty, as on paper.
        const std::string& codes = run.pdf ? std::string() : run.setPageCodes;
        for (const std::string& line : fileHeaderLines(run.header, page, kind, codes))
            if (!writeLine(run.app, channelOf(run), line)) return false;
        return true;
    }
    if (kind == PageKind::Worksheet && page == 1) {
        sendSetPageCodes(run.app);
        if (run.app.abortFlag == printerAbandoned) return false;
    }
    printPageHeader(run.app, run.header, std::string(operationName(run.format.operation)), page,
                    kind, panelPlace(run.origin), Destination::Printer);
    return !run.abandoned();
}

bool printWorksheets(Run& run) {
    return printWorksheetPages(
        run.app, channelOf(run), run.format, run.problems, run.pageCount, run.settings,
        [&](int page) { return writePageHeader(run, page, PageKind::Worksheet); });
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

void printAnswers(Run& run) {
    if (run.toFile()) {
        printPageHeader(run.app, run.header, std::string(operationName(run.format.operation)), 1,
                        PageKind::Answer, panelPlace(run.origin), Destination::File);
        if (run.abandoned()) return;
    }
    printAnswerPages(run.app, channelOf(run), run.format, run.problems, run.pageCount,
                     [&](int page) { return writePageHeader(run, page, PageKind::Answer); });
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

// The worksheet pages are one job, handed over before the answer offer so
// that a refusal is heard of while the teacher is still there; the answer
// pages are a second job. Esc at a refusal drops only that job.
void printToPrinter(Run& run) {
    {
        PrinterJob sheets(run.app, std::string(operationName(run.format.operation)));
        const bool printed = printWorksheets(run);
        sheets.retitle(jobTitle(run, PageKind::Worksheet));
        if (!sheets.end() || !printed) return;
    }
    if (!answersWanted(run)) return;
    PrinterJob answers(run.app, jobTitle(run, PageKind::Answer));
    printAnswers(run);
    answers.end();
}

// Worksheet pages and any answer pages taken, as one file, written whole.
void writePdfFile(Run& run, const std::string& name) {
    const int flag = run.app.abortFlag;
    const std::string title = jobTitle(run, PageKind::Worksheet);
    bool written = guarded(run.app, [&] {
        std::filesystem::path path;
        if (int error = run.app.files.resolve(name, path)) return error;
        return writePageFile(path, run.pdfPages.bytes, title);
    });
    if (written) run.app.abortFlag = flag;
}

void printToFile(Run& run, bool& cancelled) {
    std::optional<std::string> name = askFileName(run, cancelled);
    if (!name) return;
    run.pdf = isPdfName(*name);
    if (!prepareFile(run, *name)) return;
    if (printWorksheets(run) && answersWanted(run)) printAnswers(run);
    if (run.pdf) writePdfFile(run, *name);
}

}  // namespace

std::string printRunTitle(const WorksheetFormat& format, const PageHeaderRun& header, int pageCount,
                          PageKind kind) {
    std::string title(operationName(format.operation));
    if (kind == PageKind::Answer) title += " answers";
    const int last = std::min(pageCount, PageHeaderRun::MaxPages);
    if (header.codes[0].empty() || last < 1) return title;
    title += " " + header.codes[0] + "-1";
    if (last > 1) title += " to " + header.codes[last - 1] + "-" + std::to_string(last);
    return title;
}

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
