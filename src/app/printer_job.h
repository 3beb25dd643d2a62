#pragma once
// One print job: what an operation sends between creating this object and
// end() reaches the printer as one job.
#include <string>
#include <utility>

#include "app/app.h"

class PrinterJob {
  public:
    // `title` is what the print queue shows for the job.
    PrinterJob(App& app, std::string title) : app_(app), title_(std::move(title)) {}
    // A job left without end() (an exception unwinding the screens) is handed
    // over quietly: there is no screen left to report a failure on.
    ~PrinterJob() {
        if (ended_) return;
        app_.printer.titleJob(title_);
        [[maybe_unused]] int ignored = app_.printer.endJob();
    }
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;

    // Hands the job over under the error trap, so a spooler that refuses it
    // is reported like any printer fault. False when the user abandoned it
    // (abortFlag 1, the job dropped); otherwise abortFlag is left as it was.
    bool end();
    // For a title known only once the pages are made (their page codes).
    void retitle(std::string title) { title_ = std::move(title); }

  private:
    App& app_;
    std::string title_;
    bool ended_ = false;
};
