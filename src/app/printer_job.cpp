/*
 * Hands the titled job to the printer, or discards it when that is abandoned.
 */
#include "app/printer_job.h"

#include "app/error_trap.h"

bool PrinterJob::end() {
    ended_ = true;
    app_.printer.titleJob(title_);
    if (guardedLastStep(app_, [&] { return app_.printer.endJob(); })) return true;
    app_.printer.discardJob();
    return false;
}
