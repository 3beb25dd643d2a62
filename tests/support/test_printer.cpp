/*
 * Records what it is sent in public members that tests inspect, while countdowns set by failSend
 * and failEndJob make chosen calls return an error and record nothing.
 */
#include "support/test_printer.h"

int TestPrinter::injectedFailure() {
    // After failSend(2, e, 2) the countdown goes 2 to 1 and the first send passes; at 0 and -1 the
    // next two fail, then failuresLeft_ is 0.
    if (failuresLeft_ > 0 && --sendsUntilFailure_ <= 0) {
        --failuresLeft_;
        return error_;
    }
    return 0;
}

int TestPrinter::send(std::string_view sent) {
    if (int error = injectedFailure()) return error;
    bytes += sent;
    return 0;
}

int TestPrinter::sendCodes(std::string_view sent) {
    int error = send(sent);
    if (error == 0) codes += sent;
    return error;
}

int TestPrinter::sendDocument(std::string_view document, std::string_view paperName) {
    if (int error = injectedFailure()) return error;
    documents.emplace_back(document);
    papers.emplace_back(paperName);
    return 0;
}

int TestPrinter::endJob() {
    if (endFailuresLeft_ > 0 && jobsEnded >= endsBeforeFailure_) {
        --endFailuresLeft_;
        return endError_;
    }
    ++jobsEnded;
    titles.push_back(title_);
    return 0;
}

void TestPrinter::failEndJob(int error, int times, int after) {
    endError_ = error;
    endFailuresLeft_ = times;
    // Counted from the jobs already ended, so `after` is relative to this call.
    endsBeforeFailure_ = jobsEnded + after;
}

void TestPrinter::failSend(int nth, int error, int times) {
    sendsUntilFailure_ = nth;
    failuresLeft_ = times;
    error_ = error;
}
