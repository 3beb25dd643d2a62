#pragma once
// Writing to a pipe whose reader went away must not end the program with
// SIGPIPE: while a SigpipeBlock lives the signal is blocked, so the write
// answers EPIPE, and a signal left pending by it is taken away at the end.
#include <signal.h>

class SigpipeBlock {
  public:
    SigpipeBlock();
    ~SigpipeBlock();
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

  private:
    sigset_t saved_;
};
