#pragma once
#include <string>
#include <vector>

#include "shell/base/printer.h"

// The printer of the tests: collects the bytes as a raw route sends them
// (codes among the text), or, told to typeset, the page documents a
// spooler gets, and can fail chosen writes.
class TestPrinter : public Printer {
  public:
    int send(std::string_view bytes) override;
    // Codes count as sends for failSend; `codes` keeps them apart as well.
    int sendCodes(std::string_view bytes) override;
    void endSheet() override { bytes += sheetMark; }
    void titleJob(std::string_view title) override { title_ = title; }
    int endJob() override;
    void discardJob() override { ++jobsDiscarded; }
    bool typesets() const override { return typesetting; }
    // Counts as a send for failSend.
    int sendDocument(std::string_view document, std::string_view paperName) override;
    // After `after` jobs handed over, the next `times` ends fail with `error`.
    void failEndJob(int error, int times = 1, int after = 0);
    // The n-th send from now (1 = the next) fails with `error`, `times` times in a row.
    void failSend(int nth, int error, int times = 1);
    // Off by default: the raw routes put nothing into the bytes at a page end.
    std::string sheetMark;
    std::string bytes;
    std::string codes;
    bool typesetting = false;
    // Each page document taken, and the paper it was to be set on.
    std::vector<std::string> documents;
    std::vector<std::string> papers;
    // The title of every job handed over, in order.
    std::vector<std::string> titles;
    int jobsEnded = 0;
    int jobsDiscarded = 0;

  private:
    int injectedFailure();
    int sendsUntilFailure_ = 0;
    int failuresLeft_ = 0;
    int error_ = 0;
    int endFailuresLeft_ = 0;
    int endsBeforeFailure_ = 0;
    int endError_ = 0;
    std::string title_;
};
