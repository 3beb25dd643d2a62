#include "printing/page_delivery.h"

#include <algorithm>
#include <filesystem>

#include "printing/page_text.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/page_file.h"

namespace {

std::string codesText(const PageModel& pages) {
    const PrintedPage& first = pages.pages.front();
    std::string text = " " + first.code + "-1";
    if (pages.pages.size() > 1) {
        const PrintedPage& last = pages.pages.back();
        text += " to " + last.code + "-" + std::to_string(last.number);
    }
    return text;
}

}  // namespace

std::string jobTitle(const PageModel& pages) {
    std::string title = pages.operation;
    if (pages.pages.empty()) return title;
    if (pages.pages.front().kind == PageKind::Answer) title += " answers";
    if (pages.pages.front().code.empty()) return title;
    return title + codesText(pages);
}

std::string deliveryCause(const DeliveryResult& result) {
    if (result.outcome == DeliveryOutcome::GivenUp) return "given up";
    return errorCause(result.error);
}

PageDelivery::PageDelivery(Printer& printer, FileSystem& files, DeliveryWatcher& watcher,
                           DeliveryTarget target)
    : printer_(printer), files_(files), watcher_(watcher), target_(std::move(target)) {
    pdf_ = toFile() && isPdfName(target_.fileName);
}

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
    if (pdf_) return sheets_;
    return text_;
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
    if (!toFile() && worksheet && page.number == 1 && !writeCodes(result)) return false;
    watcher_.startPage(page);
    // Codes are no text: a PDF's first line stays empty, as on paper.
    const std::string& firstLine = pdf_ ? std::string() : target_.setPageCodes;
    std::vector<TextWrite> header =
        headerWrites(page, toFile() ? TextRoute::File : TextRoute::Printer, firstLine);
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
    if (worksheet) ++result.pagesStarted;
    for (const TextWrite& w : bodyWrites(page))
        if (!write(w)) return false;
    out.endSheet();
    return true;
}

DeliveryResult PageDelivery::deliver(const PageModel& pages) {
    DeliveryResult result;
    for (const PrintedPage& page : pages.pages)
        if (!writePage(page, result)) break;
    if (toFile()) return result;
    return endJob(pages, result);
}

// A job is handed over also when a page was given up; a job the printer
// will not take is dropped when the user gives it up.
DeliveryResult PageDelivery::endJob(const PageModel& pages, DeliveryResult result) {
    printer_.titleJob(jobTitle(pages));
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
    attempt(
        [&] {
            std::filesystem::path path;
            if (int error = files_.resolve(target_.fileName, path)) return error;
            return writePageFile(path, sheets_.bytes, pdfTitle);
        },
        result);
    return result;
}
