#pragma once
// The printer is a byte channel. What one operation sends between its first
// byte and endJob() is one job.
#include <memory>
#include <string>

#include "shell/base/output_channel.h"

class Printer : public OutputChannel {
  public:
    [[nodiscard]] int printText(std::string_view bytes) override { return send(bytes); }
    [[nodiscard]] int printLine(std::string_view bytes = {}) override;
    // Raw bytes, passed on unchanged (printer codes, form feeds).
    [[nodiscard]] virtual int send(std::string_view bytes) = 0;
    // Hands the job to the device or spooler; answers 0 or an error number.
    // A job that could not be handed over is kept, so that another call
    // tries it again.
    [[nodiscard]] virtual int endJob() = 0;
    // Drops what the job holds that has not gone out yet.
    virtual void discardJob() = 0;
};

// SUMWELL_PRINTER: a file or device to append the bytes to; "|command" to
// pipe each job's bytes unchanged to /bin/sh -c command at endJob (a nonzero
// exit is 25); unset or empty for the system spooler `lp`, which gets each
// job as UTF-8 text without the control bytes other than CR, LF and FF (25
// when `lp` is missing, checked at a job's first send, or refuses the job).
// A device that reports no paper answers 27; any other device failure 25.
std::unique_ptr<Printer> makeSystemPrinter(const char* setting);
