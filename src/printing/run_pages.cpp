/*
 * Sends a run's pages to one of three channels: the printer, an open text file, or a list of
 * sheets that becomes a PDF at the end. A file run goes through prepareFile or openFile first,
 * because openFile sets `pdf` and channelOf chooses by it. Worksheets and answers then pass
 * through the same writePageHeader, which keeps codes and page numbers alike. For a PDF,
 * writePdfFile comes last, when the sheets have gathered. RunPages carries the state between these
 * steps.
 */
#include "printing/run_pages.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "app/error_trap.h"
#include "app/printer_job.h"
#include "printer/printer_function.h"
#include "printing/guarded_writes.h"
#include "printing/page_layout.h"
#include "shell/platform/page_file.h"

namespace {

std::string operationText(const RunPages& run) {
    return std::string(operationName(run.format.operation));
}

void showPageCounter(RunPages& run, int page) {
    Console& console = run.app.console;
    console.locate(21, run.column(9, 55), false);
    console.setColor(0, 3);
    console.printText("   Page ");
    console.setColor(1, 3);
    console.printNumber(page);
}

OutputChannel& channelOf(RunPages& run) {
    if (!run.toFile()) return run.app.printer;
    if (run.pdf) return run.pdfPages;
    return run.output;
}

// The lines that open a page: written by the run for a file, printed by the
// page header for the printer.
bool writePageHeader(RunPages& run, int page, PageKind kind) {
    // Cleared for this page, so that the abandoned() test at the end does not answer for an
    // earlier step.
    run.app.abortFlag = 0;
    if (run.toFile()) {
        showPageCounter(run, page);
        // Codes are no text: a PDF's first line stays empty, as on paper.
        const std::string& codes = run.pdf ? std::string() : run.setPageCodes;
        for (const std::string& line : fileHeaderLines(run.header, page, kind, codes))
            if (!writeLine(run.app, channelOf(run), line)) return false;
        return true;
    }
    // The printer gets its Set Page codes once, ahead of the first worksheet header; answer pages
    // do not send them again.
    if (kind == PageKind::Worksheet && page == 1) {
        run.setPageCodes = sendSetPageCodes(run.app);
        if (run.app.abortFlag == PrinterAbandoned) return false;
    }
    printPageHeader(run.app, run.header, operationText(run), page, kind, panelPlace(run.origin),
                    Destination::Printer);
    return !run.abandoned();
}

}  // namespace

bool prepareFile(RunPages& run, const std::string& name) {
    // A printer file that cannot be read gives no codes; the run goes on.
    run.setPageCodes = setPageCodes(run.app);
    return openFile(run, name);
}

bool openFile(RunPages& run, const std::string& name) {
    run.pdf = isPdfName(name);
    printPageHeader(run.app, run.header, operationText(run), 1, PageKind::Worksheet,
                    panelPlace(run.origin), Destination::File);
    // The header step comes before the opening, so a run abandoned here has not yet emptied a file
    // of that name.
    if (run.abandoned()) return false;
    if (run.pdf) return true;
    return guarded(run.app, [&] { return run.app.files.openTextOutput(name, run.output); });
}

std::string jobTitle(const RunPages& run, PageKind kind) {
    std::string title = operationText(run);
    if (kind == PageKind::Answer) title += " answers";
    // Capped at the size of `codes`, so that `last - 1` stays a valid index: 3 pages read codes[0]
    // and codes[2].
    const int last = std::min(run.pageCount, PageHeaderRun::MaxPages);
    const std::array<std::string, PageHeaderRun::MaxPages>& codes = run.header.codes;
    if (codes[0].empty() || last < 1) return title;
    title += " " + codes[0] + "-1";
    if (last > 1) title += " to " + codes[last - 1] + "-" + std::to_string(last);
    return title;
}

bool printWorksheetJob(RunPages& run, bool& printed) {
    PrinterJob job(run.app, jobTitle(run, PageKind::Worksheet));
    printed = printWorksheets(run);
    // The codes may be drawn while page 1 goes out, after the job got its first title; the second
    // title picks them up.
    job.retitle(jobTitle(run, PageKind::Worksheet));
    return job.end();
}

bool printWorksheets(RunPages& run) {
    return printWorksheetPages(run.app, channelOf(run), run.format, run.problems, run.pageCount,
                               run.settings, [&](int page) {
                                   if (!writePageHeader(run, page, PageKind::Worksheet))
                                       return false;
                                   // Counted after the header and before the rows, so a page that
                                   // breaks off among its rows still counts as started.
                                   ++run.worksheetPagesStarted;
                                   return true;
                               });
}

void printAnswers(RunPages& run) {
    // For a file the answer header is settled once here; the printer's is printed page by page in
    // writePageHeader.
    if (run.toFile()) {
        printPageHeader(run.app, run.header, operationText(run), 1, PageKind::Answer,
                        panelPlace(run.origin), Destination::File);
        if (run.abandoned()) return;
    }
    printAnswerPages(run.app, channelOf(run), run.format, run.problems, run.pageCount,
                     [&](int page) { return writePageHeader(run, page, PageKind::Answer); });
}

bool writePdfFile(RunPages& run, const std::string& name) {
    const std::string title = jobTitle(run, PageKind::Worksheet);
    return guardedLastStep(run.app, [&] {
        std::filesystem::path path;
        // A name that does not resolve ends the step with its error number, and nothing is
        // written.
        if (int error = run.app.files.resolve(name, path)) return error;
        return writePageFile(path, run.pdfPages.bytes, title);
    });
}
