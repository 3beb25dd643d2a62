#include "shell/platform/printer_routes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/base/error_numbers.h"
#include "shell/platform/child_process.h"
#include "shell/platform/pdf_renderer.h"

namespace {

// How long a job may take to reach a device, a command or the spooler before
// the printer counts as not ready.
constexpr int JobTimeoutMs = 30000;

// Appends every byte to a file or a device, which is opened at the first send
// of a job and closed at its end.
class FilePrinter : public Printer {
  public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    ~FilePrinter() override { closeTarget(); }

    int send(std::string_view bytes) override {
        if (fd_ < 0) {
            fd_ = open(path_.c_str(),
                       O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
            if (fd_ < 0) return errorOf(errno);
            struct stat st {};
            device_ = fstat(fd_, &st) == 0 && S_ISCHR(st.st_mode);
        }
        while (!bytes.empty()) {
            ssize_t n = write(fd_, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN) {
                pollfd p{fd_, POLLOUT, 0};
                if (poll(&p, 1, JobTimeoutMs) == 0) return fail(err::PrinterFault);
            } else {
                return fail(errorOf(n < 0 ? errno : EIO));
            }
        }
        return 0;
    }

    int endJob() override { return closeTarget(); }
    void discardJob() override { closeTarget(); }

  private:
    // A printer device reports a missing sheet as "no space"; whatever else
    // keeps the bytes from the printer (a device that is not there, a folder,
    // a failing write) is a printer fault, never a disk error.
    int errorOf(int errnoValue) const {
        return device_ && errnoValue == ENOSPC ? err::OutOfPaper : err::PrinterFault;
    }
    // A retry after a failure starts from a fresh open.
    int fail(int error) {
        closeTarget();
        return error;
    }
    int closeTarget() {
        if (fd_ < 0) return 0;
        int result = close(fd_) == 0 ? 0 : errorOf(errno);
        fd_ = -1;
        return result;
    }

    std::string path_;
    int fd_ = -1;
    bool device_ = false;
};

// Collects a job and hands it unchanged to a shell command at its end.
class CommandPrinter : public Printer {
  public:
    explicit CommandPrinter(std::string command) : command_(std::move(command)) {}

    int send(std::string_view bytes) override {
        job_ += bytes;
        return 0;
    }

    int endJob() override {
        if (job_.empty()) return 0;
        ChildOutcome outcome = runWithInput({"/bin/sh", "-c", command_}, job_, JobTimeoutMs);
        if (!outcome.succeeded()) return err::PrinterFault;
        job_.clear();
        return 0;
    }
    void discardJob() override { job_.clear(); }

  private:
    std::string command_;
    std::string job_;
};

// A job's pages rendered to a PDF in a temporary file, which `lp` copies to
// the spooler; the file goes when the job has been handed over or refused.
class SpooledPdf {
  public:
    SpooledPdf() {
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder && *folder ? folder : "/tmp") + "/sumwell3-job-XXXXXX";
        int fd = mkstemp(path_.data());
        if (fd < 0)
            path_.clear();
        else
            close(fd);
    }
    ~SpooledPdf() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    SpooledPdf(const SpooledPdf&) = delete;
    SpooledPdf& operator=(const SpooledPdf&) = delete;
    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Renders each job to PDF and hands it to `lp`: a page document typeset on
// its paper, which the queue is told, or page text (a sample heading, the
// list of formats), each page on a sheet of its own. Printer codes do not
// belong in either and are dropped. Whether the spooler takes the job is
// known only at the end, so the first send of a job already checks that
// `lp` and the renderer exist, and the user hears of a missing one before
// any page is prepared.
class SpoolerPrinter : public Printer {
  public:
    explicit SpoolerPrinter(std::string queue) : queue_(std::move(queue)) {}

    int send(std::string_view bytes) override {
        if (int error = startJob()) return error;
        return pages_.printText(bytes);  // memory: never fails
    }
    int sendCodes(std::string_view /*bytes*/) override { return startJob(); }
    void endSheet() override { pages_.endSheet(); }
    void titleJob(std::string_view title) override { title_ = title; }
    bool typesets() const override { return true; }
    int sendDocument(std::string_view document, std::string_view paperName) override {
        if (int error = startJob()) return error;
        document_ = document;
        paper_ = paperName;
        return 0;
    }

    int endJob() override {
        jobStarted_ = false;
        const bool typeset = !document_.empty();
        if (!typeset && pages_.bytes.find_first_not_of('\f') == std::string::npos) {
            pages_.bytes.clear();
            return 0;
        }
        SpooledPdf pdf;
        if (!pdf.made()) return err::PrinterFault;
        int rendered = typeset ? renderDocument(document_, pdf.path())
                               : renderPdf(pages_.bytes, title_, pdf.path());
        if (rendered != 0 || !handOver(pdf.path(), typeset)) return err::PrinterFault;
        discardJob();
        return 0;
    }
    void discardJob() override {
        jobStarted_ = false;
        pages_.bytes.clear();
        document_.clear();
    }

  private:
    int startJob() {
        if (jobStarted_) return 0;
        if (!programOnPath("lp") || !pdfRendererAvailable()) return err::PrinterFault;
        jobStarted_ = true;
        return 0;
    }

    bool handOver(const std::string& pdf, bool typeset) const {
        std::vector<std::string> lp{"lp", "-t", title_.empty() ? "SUMWELL 3" : title_};
        if (!queue_.empty()) lp.insert(lp.end(), {"-d", queue_});
        if (typeset && !paper_.empty()) lp.insert(lp.end(), {"-o", "media=" + paper_});
        lp.insert(lp.end(), {"--", pdf});
        return runWithInput(lp, {}, JobTimeoutMs).succeeded();
    }

    std::string queue_;
    std::string title_;
    bool jobStarted_ = false;
    SheetChannel pages_;
    std::string document_;
    std::string paper_;
};

}  // namespace

std::unique_ptr<Printer> makeSystemPrinter(const char* setting, const char* queue) {
    std::string_view value = setting ? setting : "";
    if (value.empty()) return std::make_unique<SpoolerPrinter>(queue ? queue : "");
    if (value.front() == '|') return std::make_unique<CommandPrinter>(std::string(value.substr(1)));
    return std::make_unique<FilePrinter>(std::string(value));
}
