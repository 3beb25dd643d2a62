#pragma once
#include <string>

#include "shell/platform/printer.h"

// The printer of the tests: collects the bytes, and can fail chosen writes.
class TestPrinter : public Printer {
  public:
    int send(std::string_view bytes) override;
    int endJob() override;
    void discardJob() override { ++jobsDiscarded; }
    // The next `times` ends of a job fail with `error`.
    void failEndJob(int error, int times = 1);
    // The n-th send from now (1 = the next) fails with `error`, `times` times in a row.
    void failSend(int nth, int error, int times = 1);
    std::string bytes;
    int jobsEnded = 0;
    int jobsDiscarded = 0;

  private:
    int sendsUntilFailure_ = 0;
    int failuresLeft_ = 0;
    int error_ = 0;
    int endFailuresLeft_ = 0;
    int endError_ = 0;
};
