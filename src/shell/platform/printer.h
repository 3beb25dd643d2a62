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
    // Page text, passed on unchanged (with form feeds).
    [[nodiscard]] virtual int send(std::string_view bytes) = 0;
    // Printer codes (set-up, printer functions). The raw routes send them in
    // their place among the text; a route that prints the text itself drops
    // them, so they never appear on paper as text.
    [[nodiscard]] virtual int sendCodes(std::string_view bytes) { return send(bytes); }
    // The name the job carries in the print queue; the next endJob uses it.
    virtual void titleJob(std::string_view /*title*/) {}
    // Hands the job to the device or spooler; answers 0 or an error number.
    // A job that could not be handed over is kept, so that another call
    // tries it again.
    [[nodiscard]] virtual int endJob() = 0;
    // Drops what the job holds that has not gone out yet.
    virtual void discardJob() = 0;
};

// SUMWELL_PRINTER: a file or device to append the bytes to; "|command" to
// pipe each job's bytes unchanged to /bin/sh -c command at endJob (a nonzero
// exit is 25); unset or empty for the system spooler: each job's page text,
// every page on its own sheet, is rendered to PDF (see pdf_renderer.h) and
// handed to `lp` with the job's title, on `queue` when one is named (25 when
// `lp` or the renderer is missing, checked at a job's first send, or the
// rendering or `lp` fails). Whatever stops the bytes reaching the printer is
// a printer fault, 25; a device that reports no paper answers 27.
std::unique_ptr<Printer> makeSystemPrinter(const char* setting, const char* queue = nullptr);
