#pragma once
// The pages of one print run on their way out, once it is known where they
// go: the header of each page for the file or the printer, then its rows.
// The print run of the menus asks its questions around these steps; the
// command-line verbs take them without a question.
#include <string>

#include "app/app.h"
#include "printing/page_header.h"
#include "printing/print_run.h"
#include "printing/problem_set.h"
#include "shell/base/output_channel.h"
#include "shell/platform/file_system.h"
#include "worksheet/worksheet_format.h"

// Everything one run carries from its first question to its last page.
struct RunPages {
    App& app;
    const WorksheetFormat& format;
    const ProblemSet& problems;
    int pageCount;
    const PrintSettings& settings;
    Origin origin;
    Destination destination;
    PageHeaderRun header;
    std::string setPageCodes;
    TextOutput output{};
    // A file named *.pdf gets the pages rendered, as the spooler route prints
    // them: they gather here and are written when the run ends.
    bool pdf = false;
    SheetChannel pdfPages{};
    // Worksheet pages whose header went out: a run is logged once one has.
    int worksheetPagesStarted = 0;

    int column(int left, int right) const { return origin == Origin::Setup ? left : right; }
    bool toFile() const { return destination == Destination::File; }
    bool abandoned() const { return app.abortFlag != 0; }
};

// For the file: the installed printer's Set Page codes as the first line
// (none in a PDF), then openFile. False when a step was abandoned.
bool prepareFile(RunPages& run, const std::string& name);
// The header lines of the run (drawn now unless the run was given them) and,
// for a text file, the output file opened empty; a name ending in ".pdf"
// makes the run gather its pages for a PDF instead.
bool openFile(RunPages& run, const std::string& name);

// What the print queue and a PDF call a run's pages: the operation and the
// page codes, such as "Addition 417-1 to 417-3" or "Addition answers
// 417-1"; the operation alone before any code is drawn.
std::string jobTitle(const RunPages& run, PageKind kind);

// The worksheet pages as one print job, titled with their codes once they
// are drawn. `printed` tells whether every page went out; false when the
// job was not handed over (the teacher abandoned it).
bool printWorksheetJob(RunPages& run, bool& printed);

// The worksheet pages, each its header and its rows; false when abandoned.
bool printWorksheets(RunPages& run);
// The answer pages with the same codes.
void printAnswers(RunPages& run);

// The pages gathered for a PDF file, written whole under the error trap.
// False when abandoned; otherwise abortFlag stays as the run left it.
bool writePdfFile(RunPages& run, const std::string& name);
