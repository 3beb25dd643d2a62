#include "verbs/page_delivery.h"

#include "shell/platform/page_file.h"
#include "shell/printer_job.h"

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
    run.pdf = isPdfName(delivery.fileName);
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
    if (delivery.worksheets) {
        PrinterJob job(context.app, jobTitle(run, PageKind::Worksheet));
        bool printed = printWorksheets(run);
        job.retitle(jobTitle(run, PageKind::Worksheet));
        if (!job.end() || !printed) return "cannot print: " + context.report();
    }
    if (delivery.answers) {
        PrinterJob job(context.app, jobTitle(run, PageKind::Answer));
        printAnswers(run);
        if (run.abandoned() || !job.end()) return "cannot print the answers: " + context.report();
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
