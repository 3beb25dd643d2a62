#include "support/test_printer.h"

int TestPrinter::send(std::string_view sent) {
    if (failuresLeft_ > 0 && --sendsUntilFailure_ <= 0) {
        --failuresLeft_;
        return error_;
    }
    bytes += sent;
    return 0;
}

int TestPrinter::endJob() {
    if (endFailuresLeft_ > 0) {
        --endFailuresLeft_;
        return endError_;
    }
    ++jobsEnded;
    return 0;
}

void TestPrinter::failEndJob(int error, int times) {
    endError_ = error;
    endFailuresLeft_ = times;
}

void TestPrinter::failSend(int nth, int error, int times) {
    sendsUntilFailure_ = nth;
    failuresLeft_ = times;
    error_ = error;
}
