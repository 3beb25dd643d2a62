#include "shell/platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "shell/base/cp437.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/child_process.h"

namespace {

// How long a job may take to reach a device, a command or the spooler before
// the printer counts as not ready.
constexpr int kJobTimeoutMs = 30000;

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
                if (poll(&p, 1, kJobTimeoutMs) == 0) return fail(err::PrinterFault);
            } else {
                return fail(errorOf(n < 0 ? errno : EIO));
            }
        }
        return 0;
    }

    int endJob() override { return closeTarget(); }
    void discardJob() override { closeTarget(); }

  private:
    // A printer device reports a missing sheet as "no space"; everything else
    // it reports is a printer fault. A file answers as any file does.
    int errorOf(int errnoValue) const {
        if (!device_) return errorFromErrno(errnoValue);
        return errnoValue == ENOSPC ? err::OutOfPaper : err::PrinterFault;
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
        ChildOutcome outcome = runWithInput({"/bin/sh", "-c", command_}, job_, kJobTimeoutMs);
        if (!outcome.succeeded()) return err::PrinterFault;
        job_.clear();
        return 0;
    }
    void discardJob() override { job_.clear(); }

  private:
    std::string command_;
    std::string job_;
};

// What the spooler receives: the PC characters as UTF-8, line and page ends
// kept, every other control byte (printer codes) left out.
std::string spoolText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte == '\r' || byte == '\n' || byte == '\f')
            text += c;
        else if (byte >= 32 && byte != 127)
            appendUtf8(text, cp437ToUnicode(byte));
    }
    return text;
}

// Hands each job to `lp`. Whether the spooler takes the job is known only at
// the end, so the first send of a job already checks that `lp` exists, and
// the user hears of a missing spooler before any page is prepared.
class SpoolerPrinter : public Printer {
  public:
    int send(std::string_view bytes) override {
        if (!jobStarted_) {
            if (!programOnPath("lp")) return err::PrinterFault;
            jobStarted_ = true;
        }
        job_ += bytes;
        return 0;
    }

    int endJob() override {
        jobStarted_ = false;
        if (job_.empty()) return 0;
        ChildOutcome outcome = runWithInput({"lp"}, spoolText(job_), kJobTimeoutMs);
        if (!outcome.succeeded()) return err::PrinterFault;
        job_.clear();
        return 0;
    }
    void discardJob() override {
        jobStarted_ = false;
        job_.clear();
    }

  private:
    bool jobStarted_ = false;
    std::string job_;
};

}  // namespace

int Printer::printLine(std::string_view bytes) {
    std::string line(bytes);
    line += "\r\n";
    return send(line);
}

std::unique_ptr<Printer> makeSystemPrinter(const char* setting) {
    std::string_view value = setting ? setting : "";
    if (value.empty()) return std::make_unique<SpoolerPrinter>();
    if (value.front() == '|') return std::make_unique<CommandPrinter>(std::string(value.substr(1)));
    return std::make_unique<FilePrinter>(std::string(value));
}
