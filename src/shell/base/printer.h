#pragma once
// The printer is a byte channel. What one operation sends between its first
// byte and endJob() is one job.
#include <string>
#include <string_view>

#include "shell/base/error_numbers.h"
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

    // Whether the route lays pages out itself (the spooler): a run's pages
    // then come as one page document per job instead of their text.
    virtual bool typesets() const { return false; }
    // A job's pages as a page document, to be set on paper `paperName` (a
    // name the print queue knows, such as "a4"). Answers 0 or an error
    // number; a route that does not typeset takes none.
    [[nodiscard]] virtual int sendDocument(std::string_view /*document*/,
                                           std::string_view /*paperName*/) {
        return err::PrinterFault;
    }
};
