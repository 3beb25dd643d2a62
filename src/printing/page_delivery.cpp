/*
 * Takes a page model out along one of two paths that deliver() picks: page by page as text writes
 * to a channel, or whole as one encoded page document. Channel writes, document sends and file
 * steps run through attempt(), which repeats a step while the watcher says so and otherwise puts
 * outcome and error into the result. A printer job is ended inside deliver(). A file needs open(),
 * then deliver() for each part, then finish(); until then the parts of a PDF gather in pdfParts_.
 */
#include "printing/page_delivery.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "printing/page_text.h"
#include "render/page_document.h"
#include "render/paper_size.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/page_file.h"

namespace {

// A queue's list shows a title on one line: a class run's hundreds of codes
// would bury its name.
constexpr std::size_t TitledCodes = 10;

// SUMWELL_PAPER, else the system's paper size.
std::optional<PaperSize> paperInForce() {
    // getenv gives null for an unset variable, so that case is passed on as an empty text, the
    // same as a variable set to nothing.
    const char* setting = std::getenv("SUMWELL_PAPER");
    return findPaperSize(setting ? setting : "");
}

std::string documentOf(const PaperSize& paper, double minimumTypeSize, const std::string& title,
                       std::vector<PageModel> parts) {
    return encodePageDocument({paper, minimumTypeSize, title, std::move(parts)});
}

}  // namespace

// The first page's kind speaks for the whole model, so worksheet and answer pages belong in
// separate models if the title is to fit both.
std::string jobTitle(const PageModel& pages) {
    std::string title = pages.operation;
    if (pages.pages.empty()) return title;
    if (pages.pages.front().kind == PageKind::Answer) title += " answers";
    std::size_t listed = 0;
    // The count runs on past the limit, because the remainder is worked out from it: twelve pages
    // with codes list ten, leave `listed` at 12 and end in "and 2 more". A page without a code is
    // neither listed nor counted.
    for (const PrintedPage& page : pages.pages)
        if (!page.code.empty() && listed++ < TitledCodes)
            title += " " + page.code + "-" + std::to_string(page.number);
    if (listed > TitledCodes) title += " and " + std::to_string(listed - TitledCodes) + " more";
    return title;
}

// `answers` changes the wording for the printer only; a file is named by its file name whichever
// pages failed.
std::string deliveryFailure(const DeliveryTarget& target, bool answers,
                            const DeliveryResult& result) {
    std::string what = target.destination == Destination::File
                           ? "cannot write " + target.fileName
                           : (answers ? "cannot print the answers" : "cannot print");
    return what + ": " + errorCause(result.error);
}

PageDelivery::PageDelivery(Printer& printer, FileSystem& files, DeliveryWatcher& watcher,
                           DeliveryTarget target)
    : printer_(printer), files_(files), watcher_(watcher), target_(std::move(target)) {
    // Set in the body from target_, since the parameter has been moved from by now and toFile()
    // reads the member too.
    pdf_ = toFile() && isPdfName(target_.fileName);
}

// `operation` returns an error number and may run many times, so it must be fit to start over
// after a failure. On success `result` is left untouched. With the default watcher the first error
// ends the loop as Failed; a watcher that asks the user turns the same refusal into GivenUp.
template <class Operation>
bool PageDelivery::attempt(Operation operation, DeliveryResult& result) {
    for (;;) {
        int error = operation();
        if (error == err::None) return true;
        if (!watcher_.retry(error)) {
            result.outcome =
                watcher_.asksTheUser() ? DeliveryOutcome::GivenUp : DeliveryOutcome::Failed;
            result.error = error;
            return false;
        }
    }
}

OutputChannel& PageDelivery::channel() {
    if (!toFile()) return printer_;
    return text_;
}

bool PageDelivery::typesetting() const {
    // The printer is asked only when the pages go there, so a text file stays text even if the
    // printer typesets.
    return pdf_ || (!toFile() && printer_.typesets());
}

DeliveryResult PageDelivery::open() {
    DeliveryResult result;
    if (toFile() && !pdf_)
        attempt([&] { return files_.openTextOutput(target_.fileName, text_); }, result);
    return result;
}

// Each byte is its own send, so a retry goes on from the byte that failed.
bool PageDelivery::writeCodes(DeliveryResult& result) {
    for (char code : target_.setPageCodes) {
        const std::string byte(1, code);
        if (!attempt([&] { return printer_.sendCodes(byte); }, result)) return false;
    }
    return true;
}

bool PageDelivery::writePage(const PrintedPage& page, DeliveryResult& result) {
    const bool worksheet = page.kind == PageKind::Worksheet;
    // The codes go out ahead of page 1's header, and only to a printer; for a file, headerWrites()
    // puts them into the first line instead. If they do not get through, nothing of the page is
    // written.
    if (!toFile() && worksheet && page.number == 1 && !writeCodes(result)) return false;
    watcher_.startPage(page);
    std::vector<TextWrite> header =
        headerWrites(page, toFile() ? TextRoute::File : TextRoute::Printer, target_.setPageCodes);
    OutputChannel& out = channel();
    auto write = [&](const TextWrite& w) {
        return attempt(
            [&] {
                return w.kind == TextWrite::Kind::Line ? out.printLine(w.bytes)
                                                       : out.printText(w.bytes);
            },
            result);
    };
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (!write(header[i])) return false;
        if (i == 0 && !toFile()) watcher_.firstLineWritten(page);
    }
    // Counted once the whole header is out, so a page given up in its body still counts, while one
    // given up in its header does not. Answer pages are not counted.
    if (worksheet) ++result.pagesStarted;
    for (const TextWrite& w : bodyWrites(page))
        if (!write(w)) return false;
    // Reached only after the last body write; a page given up midway gets no sheet end from here.
    out.endSheet();
    return true;
}

int PageDelivery::sendDocument(const PageModel& pages) {
    // Looked up inside the retried step, so each new try reads the paper setting again. A paper
    // that is not found is reported like any other send error and reaches the watcher.
    std::optional<PaperSize> paper = paperInForce();
    if (!paper) return err::PrinterFault;
    return printer_.sendDocument(
        documentOf(*paper, target_.minimumTypeSize, jobTitle(pages), {pages}), paper->name);
}

// The pages go out whole as data: a PDF file keeps them for finish(), a
// route that typesets takes them as the job's document. No printer code
// travels with them.
bool PageDelivery::deliverDocument(const PageModel& pages, DeliveryResult& result) {
    // The document leaves in one piece, so the watcher hears of each page, and worksheet pages are
    // counted, before anything is sent.
    for (const PrintedPage& page : pages.pages) {
        watcher_.startPage(page);
        if (!toFile()) watcher_.firstLineWritten(page);
        if (page.kind == PageKind::Worksheet) ++result.pagesStarted;
    }
    if (pdf_) {
        pdfParts_.push_back(pages);
        return true;
    }
    // A model without pages sends no document and counts as success.
    return pages.pages.empty() || attempt([&] { return sendDocument(pages); }, result);
}

DeliveryResult PageDelivery::deliver(const PageModel& pages) {
    DeliveryResult result;
    if (typesetting()) {
        deliverDocument(pages, result);
    } else {
        // The first page that fails ends the loop; writePage() has already put the reason into
        // `result`.
        for (const PrintedPage& page : pages.pages)
            if (!writePage(page, result)) break;
    }
    if (toFile()) return result;
    return endJob(pages, result);
}

// A job is handed over also when a page was given up; a job the printer
// will not take is dropped when the user gives it up.
DeliveryResult PageDelivery::endJob(const PageModel& pages, DeliveryResult result) {
    printer_.titleJob(jobTitle(pages));
    // Kept apart from the pages' result: if ending the job works, an earlier page failure is still
    // what the caller sees.
    DeliveryResult ended;
    if (!attempt([&] { return printer_.endJob(); }, ended)) {
        // Nothing of a dropped job went out.
        printer_.discardJob();
        return ended;
    }
    return result;
}

DeliveryResult PageDelivery::finish(const std::string& pdfTitle) {
    DeliveryResult result;
    if (!toFile()) return result;
    if (!pdf_) {
        attempt([&] { return text_.commit(); }, result);
        return result;
    }
    attempt([&] { return writePdf(pdfTitle); }, result);
    return result;
}

int PageDelivery::writePdf(const std::string& title) {
    std::filesystem::path path;
    if (int error = files_.resolve(target_.fileName, path)) return error;
    std::optional<PaperSize> paper = paperInForce();
    if (!paper) return err::DeviceUnavailable;
    // pdfParts_ is copied here, not moved, because attempt() may run this function again and needs
    // every part each time.
    return writePageDocument(path, documentOf(*paper, target_.minimumTypeSize, title, pdfParts_));
}
