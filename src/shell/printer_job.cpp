#include "shell/printer_job.h"

#include "shell/error_trap.h"

bool PrinterJob::end() {
    ended_ = true;
    // A job handed over at once leaves abortFlag telling what the operation
    // itself ended with.
    int flag = app_.abortFlag;
    app_.printer.titleJob(title_);
    if (guarded(app_, [&] { return app_.printer.endJob(); })) {
        app_.abortFlag = flag;
        return true;
    }
    app_.printer.discardJob();
    return false;
}
