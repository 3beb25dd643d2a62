#include "verbs/page_delivery.h"

#include "shell/printer_job.h"

namespace {

std::string toFile(const VerbContext& context, RunPages& run, const Delivery& delivery) {
    bool opened = delivery.fetchSetPage ? prepareFile(run, delivery.fileName)
                                        : openFile(run, delivery.fileName);
    bool written = opened && (!delivery.worksheets || printWorksheets(run));
    if (written && delivery.answers) {
        printAnswers(run);
        written = !run.abandoned();
    }
    int closed = run.output.close();
    if (!written) return "cannot write " + delivery.fileName + ": " + context.report();
    if (closed != 0) return "cannot write " + delivery.fileName;
    return "";
}

// Worksheet pages and answer pages go as two jobs, as from the menus.
std::string toPrinter(const VerbContext& context, RunPages& run, const Delivery& delivery) {
    if (delivery.worksheets) {
        PrinterJob job(context.app);
        if (!printWorksheets(run) || !job.end()) return "cannot print: " + context.report();
    }
    if (delivery.answers) {
        PrinterJob job(context.app);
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
