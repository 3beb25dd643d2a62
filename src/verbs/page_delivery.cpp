#include "verbs/page_delivery.h"

#include "app/printer_job.h"

namespace {

bool writeFilePages(RunPages& run, const Delivery& delivery) {
    bool opened = delivery.fetchSetPage ? prepareFile(run, delivery.fileName)
                                        : openFile(run, delivery.fileName);
    if (!opened || (delivery.worksheets && !printWorksheets(run))) return false;
    if (delivery.answers) {
        printAnswers(run);
        if (run.abandoned()) return false;
    }
    return true;
}

// A text file or, by its name, a PDF, as the menus write them.
std::string toFile(const VerbContext& context, RunPages& run, const Delivery& delivery) {
    bool written = writeFilePages(run, delivery);
    if (written && run.pdf) written = writePdfFile(run, delivery.fileName);
    int closed = run.output.close();
    if (!written) return "cannot write " + delivery.fileName + ": " + context.report();
    if (closed != 0) return "cannot write " + delivery.fileName;
    return "";
}

// Worksheet pages and answer pages go as two jobs with their titles, as from
// the menus.
std::string toPrinter(const VerbContext& context, RunPages& run, const Delivery& delivery) {
    bool printed = false;
    if (delivery.worksheets && (!printWorksheetJob(run, printed) || !printed))
        return "cannot print: " + context.report();
    if (delivery.answers) {
        // Handed over like the menus' answer job, also when a page was abandoned.
        PrinterJob job(context.app, jobTitle(run, PageKind::Answer));
        printAnswers(run);
        const bool abandoned = run.abandoned();
        if (!job.end() || abandoned) return "cannot print the answers: " + context.report();
    }
    return "";
}

}  // namespace

std::string deliverPages(const VerbContext& context, RunPages& run, const Delivery& delivery) {
    ErrorGroupScope scope(context.app, ErrorGroup::Printing);
    context.face.forgetReport();
    if (run.toFile()) return toFile(context, run, delivery);
    return toPrinter(context, run, delivery);
}
