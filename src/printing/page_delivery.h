#pragma once
// The one way a run's pages leave the program: the page model written to the
// printer route in force or to a file, every write retried where it failed
// for as long as a screen's error trap says so, and a typed result of how it
// ended. A route that typesets (the spooler) and a file named ".pdf" get the
// model itself as a page document, typeset on the paper in force; the raw
// routes and text files get its text. The menus and the verbs both deliver
// through here; only the watcher differs.
#include <string>
#include <vector>

#include "printing/print_settings.h"
#include "shell/base/output_channel.h"
#include "shell/base/page_model.h"
#include "shell/base/printer.h"
#include "shell/platform/file_handles.h"
#include "shell/platform/file_system.h"

enum class DeliveryOutcome { Done, GivenUp, Failed };

struct DeliveryResult {
    DeliveryOutcome outcome = DeliveryOutcome::Done;
    int error = 0;  // the error number of the write that did not get through
    // Worksheet pages whose first lines went on their way.
    int pagesStarted = 0;

    bool done() const { return outcome == DeliveryOutcome::Done; }
};

// What a delivery meets on its way. Without a screen (the command line) the
// first failure ends it; the menus' watcher asks the error trap and keeps the
// page panel up to date.
class DeliveryWatcher {
  public:
    virtual ~DeliveryWatcher() = default;
    // A write failed with `error`: true to try the same write again.
    virtual bool retry(int /*error*/) { return false; }
    // Whether a false retry() was the user's choice (given up) rather than a
    // failure nobody was asked about.
    virtual bool asksTheUser() const { return false; }
    virtual void startPage(const PrintedPage& /*page*/) {}
    virtual void firstLineWritten(const PrintedPage& /*page*/) {}
};

struct DeliveryTarget {
    Destination destination = Destination::Printer;
    std::string fileName;  // a file's name as the user gave it
    // The installed printer's Set Page codes: sent before the first
    // worksheet page to a raw printer route, the first line of a text file.
    std::string setPageCodes;
    // The least type size of typeset pages, in points; 0 for none.
    double minimumTypeSize = 0;
};

// What the print queue and a PDF call a run's pages: the operation and the
// code of every page, such as "Addition 417-1 212-2 348-3" or
// "Addition answers 417-1"; past ten codes, how many more there are.
std::string jobTitle(const PageModel& pages);

class PageDelivery {
  public:
    PageDelivery(Printer& printer, FileSystem& files, DeliveryWatcher& watcher,
                 DeliveryTarget target);

    // For a text file: the file opened (a new version beside the old one,
    // or a device). A PDF is not made until finish(), so nothing of it
    // exists before then.
    DeliveryResult open();
    // The pages: to the printer as one job, titled with their codes and
    // handed over even when a page was given up (what went out stays out);
    // to the file after what it holds.
    DeliveryResult deliver(const PageModel& pages);
    // For a file whose pages all went out: the PDF of every part delivered,
    // written whole, or the text file put in the old one's place. A delivery
    // not finished so leaves the old file as it was.
    DeliveryResult finish(const std::string& pdfTitle);

    bool toFile() const { return target_.destination == Destination::File; }
    bool toPdf() const { return pdf_; }

  private:
    template <class Operation>
    bool attempt(Operation operation, DeliveryResult& result);
    bool typesetting() const;
    bool writeCodes(DeliveryResult& result);
    bool writePage(const PrintedPage& page, DeliveryResult& result);
    bool deliverDocument(const PageModel& pages, DeliveryResult& result);
    int sendDocument(const PageModel& pages);
    int writePdf(const std::string& title);
    DeliveryResult endJob(const PageModel& pages, DeliveryResult result);
    OutputChannel& channel();

    Printer& printer_;
    FileSystem& files_;
    DeliveryWatcher& watcher_;
    DeliveryTarget target_;
    bool pdf_ = false;
    TextOutput text_;
    std::vector<PageModel> pdfParts_;
};

// What did not get through and why, for a message and the log: "cannot
// write week.txt: the disk is full", "cannot print the answers: the printer
// is not ready". The cause is the error's also when the user gave it up.
std::string deliveryFailure(const DeliveryTarget& target, bool answers,
                            const DeliveryResult& result);
